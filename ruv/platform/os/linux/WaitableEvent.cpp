/*
 * Lets a thread wait for several events through one Waiter, which accepts the first offer and
 * refuses the rest.
 */
#include "ruv/platform/os/linux/WaitableEvent.h"

#include "ruv/misc/core/Exception.h"

#include <algorithm>
#include <vector>

namespace Qv::Platform {

bool Waiter::offer(std::size_t index)
{
    ScopedLock const held(monitor_);
    // Tests and closes in one step: a second offer finds true and is refused.
    if (std::exchange(over_, true))
        return false;
    outcome_ = {eWaitResult::signalled, index};
    monitor_.notifyOne();
    return true;
}

bool Waiter::isOver()
{
    ScopedLock const held(monitor_);
    return over_;
}

iThreadManager::WaitOutcome Waiter::finish(Deadline const& deadline)
{
    ScopedLock const held(monitor_);
    monitor_.waitUntil(deadline, [this] { return over_; });
    // Closes the wait after a timeout too, so a late offer is refused.
    over_ = true;
    return outcome_;
}

iThreadManager::WaitOutcome WaitableEvent::waitForAny(std::span<Ptr<iThreadEvent> const> events,
                                                      std::uint32_t timeoutMs)
{
    auto const isWaitable = [](auto const& event) { return dynamic_cast<WaitableEvent*>(event.get()) != nullptr; };
    // Checked for all events first, because the static_cast below relies on it.
    if (!std::all_of(events.begin(), events.end(), isWaitable))
        throw Exception::LogicError("Can't wait for an event of another thread manager", __FILE__, __LINE__);

    Deadline const deadline(timeoutMs);
    Waiter waiter;
    // Declared after the waiter, hence destroyed before it.
    std::vector<std::unique_ptr<Watch>> watches;
    watches.reserve(events.size());
    for (std::size_t i = 0; i < events.size() && !waiter.isOver(); ++i)
        watches.push_back(static_cast<WaitableEvent&>(*events[i]).watch(waiter, i));
    return waiter.finish(deadline);
}

}  // namespace Qv::Platform
