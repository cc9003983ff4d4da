#pragma once

#include "ruv/platform/base/ScopedLock.h"
#include "ruv/platform/os/Wait.h"

#include <ctime>
#include <optional>

#include <pthread.h>

namespace Qv::Platform {

/// The moment on the monotonic clock at which a time-out passes.
class Deadline {
public:
    explicit Deadline(std::uint32_t timeoutMs);

    /// Null for `kWaitForever`.
    timespec const* time() const { return time_ ? &*time_ : nullptr; }

    /// The time-out was 0, so there is no point in going to sleep.
    bool isImmediate() const { return immediate_; }

private:
    std::optional<timespec> time_;
    bool immediate_;
};

/// A plain mutex with its condition variable. Hold it with a `ScopedLock` around every other call.
///
/// These are the pthread types because the standard library's are never destroyed, which misleads the thread sanitizer
/// when their memory is used again.
class RUV_CAPABILITY("lock") Monitor {
public:
    Monitor() = default;
    ~Monitor();

    Monitor(Monitor const&) = delete;
    Monitor& operator=(Monitor const&) = delete;

    void enter() noexcept RUV_ACQUIRE() { pthread_mutex_lock(&mutex_); }
    void leave() noexcept RUV_RELEASE() { pthread_mutex_unlock(&mutex_); }

    void notifyOne() noexcept { pthread_cond_signal(&changed_); }
    void notifyAll() noexcept { pthread_cond_broadcast(&changed_); }

    /// Gives `signalled` exactly when `isReady()` holds on return.
    template <class Predicate>
    eWaitResult waitUntil(Deadline const& deadline, Predicate isReady)
    {
        for (bool inTime = true; !isReady(); inTime = sleepUntil(deadline)) {
            if (!inTime)
                return eWaitResult::timedOut;
        }
        return eWaitResult::signalled;
    }

private:
    bool sleepUntil(Deadline const& deadline);

    pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t changed_ = PTHREAD_COND_INITIALIZER;
};

}  // namespace Qv::Platform
