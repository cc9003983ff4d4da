#pragma once

#include "ruv/platform/base/ThreadAnnotations.h"

namespace Qv::detail {

/// Holds the lock of a `TagMarkerTable` or a `TagMarker` until the end of the scope, provided that there is one to
/// take. To the thread-safety analysis the lock is held in the scope even then: test the guard before relying on it.
template <class Owner>
class [[nodiscard]] RUV_SCOPED_CAPABILITY ScopedTagLock {
public:
    /// `owner` may be null.
    explicit ScopedTagLock(Owner* owner) RUV_ACQUIRE(owner) : locked_(owner && owner->lock() ? owner : nullptr) {}

    ~ScopedTagLock() RUV_RELEASE()
    {
        if (locked_)
            locked_->unlock();
    }

    ScopedTagLock(ScopedTagLock const&) = delete;
    ScopedTagLock& operator=(ScopedTagLock const&) = delete;

    explicit operator bool() const noexcept { return locked_ != nullptr; }

private:
    Owner* const locked_;
};

}  // namespace Qv::detail
