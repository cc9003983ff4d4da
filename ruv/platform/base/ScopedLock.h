#pragma once

#include "ruv/platform/base/ThreadAnnotations.h"

/// Holds anything that has `enter` and `leave`, such as a `CriticalSection`, until the end of the scope.
///
///     ScopedLock const held(lock_);
template <class Lock>
class [[nodiscard]] RUV_SCOPED_CAPABILITY ScopedLock {
public:
    explicit ScopedLock(Lock& lock) RUV_ACQUIRE(lock) : lock_(lock) { lock_.enter(); }
    ~ScopedLock() RUV_RELEASE() { lock_.leave(); }

    ScopedLock(ScopedLock const&) = delete;
    ScopedLock& operator=(ScopedLock const&) = delete;

private:
    Lock& lock_;
};
