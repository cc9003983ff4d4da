#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

namespace Qv {

enum class eComThreadingStyle : std::int32_t { singleThreaded = 0, multiThreaded = 1 };

/// Prepares a thread for the component model of the platforms that have one. Linux has none, so portable code can
/// bracket a thread's work with `create` and `destroy`, and nothing happens.
class RUV_EXPORT ComInitialisor : public iObject {
public:
    explicit ComInitialisor(eComThreadingStyle style) : style_(style) {}

    eComThreadingStyle style() const noexcept { return style_; }

    /// Always null here.
    static Ptr<ComInitialisor> create(eComThreadingStyle) { return nullptr; }
    static void destroy() {}

private:
    eComThreadingStyle style_;
};

}  // namespace Qv
