/*
 * Passes a signal directly to queued waiters. `set` offers it from the front of the queue; an
 * automatic event is cleared by the first waiter to accept, while a manual one stays set and
 * empties the queue. `wait` queues a watch only when `tryTake` finds nothing.
 */
#include "ruv/platform/os/linux/LocalEvent.h"

namespace Qv::Platform {

class LocalEvent::QueuedWatch final : public Watch {
public:
    QueuedWatch(LocalEvent& event, Waiter& waiter, std::size_t index) : event_(event), waiter_(waiter), index_(index)
    {
        ScopedLock const held(event_.lock_);
        event_.queue_.push_back(this);
        // Catches a `set` that came after `tryTake` but before this watch was queued.
        event_.offerWhileSet();
    }

    /// Passes through the lock even when it was served, so that `set` is done with the event before the wait returns.
    ~QueuedWatch() override
    {
        ScopedLock const held(event_.lock_);
        std::erase(event_.queue_, this);
    }

    bool offer() { return waiter_.offer(index_); }

private:
    LocalEvent& event_;
    Waiter& waiter_;
    std::size_t index_;
};

LocalEvent::LocalEvent(eReset reset, eState initial) : reset_(reset), isSet_(initial == eState::set) {}

void LocalEvent::set()
{
    ScopedLock const held(lock_);
    isSet_ = true;
    offerWhileSet();
}

void LocalEvent::reset()
{
    ScopedLock const held(lock_);
    isSet_ = false;
}

eWaitResult LocalEvent::wait(std::uint32_t timeoutMs)
{
    if (tryTake())
        return eWaitResult::signalled;
    if (timeoutMs == 0)
        return eWaitResult::timedOut;

    Waiter waiter;
    // Declared after `waiter`, so it leaves the queue before the waiter it refers to is gone.
    QueuedWatch const queued(*this, waiter, 0);
    return waiter.finish(Deadline(timeoutMs)).result;
}

std::unique_ptr<WaitableEvent::Watch> LocalEvent::watch(Waiter& waiter, std::size_t index)
{
    return std::make_unique<QueuedWatch>(*this, waiter, index);
}

bool LocalEvent::tryTake()
{
    ScopedLock const held(lock_);
    return reset_ == eReset::manual ? isSet_ : std::exchange(isSet_, false);
}

void LocalEvent::offerWhileSet()
{
    auto next = queue_.begin();
    for (; isSet_ && next != queue_.end(); ++next) {
        // A refused offer keeps the event set for the next in line: if A refuses and B accepts,
        // both leave the queue and C stays.
        if ((*next)->offer() && reset_ == eReset::automatic)
            isSet_ = false;
    }
    queue_.erase(queue_.begin(), next);
}

}  // namespace Qv::Platform
