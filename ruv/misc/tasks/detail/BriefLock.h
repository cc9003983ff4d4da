#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"

namespace Qv::detail {

/// A recursive lock that many threads want often and hold briefly. A thread that finds it taken spins for some
/// microseconds before it blocks, since being put to sleep and woken costs far more than the hold that it waits for.
class RUV_EXPORT RUV_CAPABILITY("lock") BriefLock {
public:
    explicit BriefLock(char const* name) : section_(name) {}

    void enter() noexcept RUV_ACQUIRE();
    void leave() noexcept RUV_RELEASE() { section_.leave(); }

    /// Idles for a while if another thread holds the lock. Workers do so before they enter: when they meet there, the
    /// items are so short that fewer workers get through them faster, and let the queuing thread in sooner.
    void giveWay() const noexcept;

private:
    void spinWhileTaken(unsigned looks, unsigned pausesPerLook) const noexcept;

    CriticalSection section_;
};

}  // namespace Qv::detail
