#pragma once

namespace Qv::detail {

/// Holds the lock of a `TagMarkerTable` or a `TagMarker` until the end of the scope, provided that there is one to
/// take.
template <class Owner>
class [[nodiscard]] ScopedTagLock {
public:
    /// `owner` may be null.
    explicit ScopedTagLock(Owner* owner) : locked_(owner && owner->lock() ? owner : nullptr) {}

    ~ScopedTagLock()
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
