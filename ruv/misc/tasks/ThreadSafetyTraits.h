#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"

namespace QvDC::ThreadSafetyTraits {

/// Each command or queue carries a recursive lock.
struct RUV_EXPORT ThreadSafe {
    using Lock = CriticalSection;
    static constexpr bool kLocks = true;
};

/// Nothing is locked: the caller keeps each command or queue to one thread at a time.
struct RUV_EXPORT NoLocking {
    struct Lock {
        void enter() noexcept {}
        void leave() noexcept {}
    };
    static constexpr bool kLocks = false;
};

}  // namespace QvDC::ThreadSafetyTraits
