#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

/// The base of the application's copy and move operations, which add the steps that do the work. The library neither
/// derives from it nor calls it.
class RUV_EXPORT Copier : public iObject {
public:
    /// The application numbers its kinds of copy from 1.
    enum class Type : std::int32_t { move = 0 };

    explicit Copier(Type type) : type_(type) {}

    virtual void preCopy() {}
    virtual void postCopy() {}
    virtual bool isMove() const { return type_ == Type::move; }

protected:
    Type type_;
    std::uint64_t userData_ = 0;  // The subclass's to use.
};
