#pragma once

#include "ruv/misc/core/Ptr.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

/// A virtual destructor and nothing else.
class RUV_EXPORT iVirtual {
public:
    iVirtual() = default;
    iVirtual(iVirtual const&) = default;
    iVirtual& operator=(iVirtual const&) = default;
    virtual ~iVirtual() = default;
};

namespace Qv {

/// The count of an object's holders, kept inside the object. It belongs to the object, not to its value: a copy starts
/// at 0, and assignment leaves both counts alone.
class RUV_EXPORT InternalRefCount {
public:
    InternalRefCount() = default;
    InternalRefCount(InternalRefCount const&) noexcept {}
    InternalRefCount& operator=(InternalRefCount const&) noexcept { return *this; }
    virtual ~InternalRefCount() = default;

    /// The number of holders. Other threads may have changed it by the time that you look.
    std::uint32_t refCount() const noexcept { return holderCount_.load(std::memory_order_acquire); }

private:
    friend struct InternalRefCountTraits;

    mutable RefCount holderCount_ = 0;
};

}  // namespace Qv

/// The base of every shared object. Interfaces derive from it virtually, so that an object has one count however many
/// of them it implements.
///
///     Qv::Ptr<iClip> clip = Qv::makePtr<Clip>(name);
///
/// An object that no `Qv::Ptr` ever holds is its owner's, like any other: it may be a member or live on the stack.
class RUV_EXPORT iObject : public virtual Qv::InternalRefCount, public virtual iVirtual {
public:
    iObject() = default;
    iObject(iObject const&) = default;
    iObject& operator=(iObject const&) = default;
};
