#pragma once

/// Holds anything that has `enter` and `leave`, such as a `CriticalSection`, until the end of the scope.
///
///     ScopedLock const held(lock_);
template <class Lock>
class [[nodiscard]] ScopedLock {
public:
    explicit ScopedLock(Lock& lock) : lock_(lock) { lock_.enter(); }
    ~ScopedLock() { lock_.leave(); }

    ScopedLock(ScopedLock const&) = delete;
    ScopedLock& operator=(ScopedLock const&) = delete;

private:
    Lock& lock_;
};
