#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/ScopedLock.h"
#include "ruv/platform/os/Wait.h"

/// A lock with a time-out, which its holder may take again. It is fair: `unlock` hands it to the thread that has waited
/// longest, so unlocking and locking again lets the others have their turn.
class RUV_EXPORT RUV_CAPABILITY("lock") iMutex : public virtual iObject {
public:
    /// Each lock that gives `signalled` is undone by one `unlock`.
    virtual eWaitResult lock(std::uint32_t timeoutMs) = 0;

    /// Does nothing on a thread that doesn't hold the mutex.
    virtual void unlock() = 0;

    // For `ScopedLock`.
    void enter() RUV_ACQUIRE() { lock(kWaitForever); }
    void leave() RUV_RELEASE() { unlock(); }
};
