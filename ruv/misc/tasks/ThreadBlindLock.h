#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/ThreadAnnotations.h"
#include "ruv/platform/os/iSemaphore.h"

/// A lock without an owner: one thread may take it and another release it. It starts free, and isn't recursive.
class RUV_EXPORT RUV_CAPABILITY("lock") ThreadBlindLock {
public:
    ThreadBlindLock();

    ThreadBlindLock(ThreadBlindLock const&) = delete;
    ThreadBlindLock& operator=(ThreadBlindLock const&) = delete;

    void enter() RUV_ACQUIRE() { semaphore_->wait(kWaitForever); }

    /// False when the lock didn't come free in time.
    bool tryEnter(std::uint32_t timeoutMs = 0) RUV_TRY_ACQUIRE(true)
    {
        return semaphore_->wait(timeoutMs) == eWaitResult::signalled;
    }

    /// Does nothing to a lock that is free.
    void leave() RUV_RELEASE() { semaphore_->release(); }

private:
    Qv::Ptr<iSemaphore> const semaphore_;
};
