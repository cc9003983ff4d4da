#pragma once

#include "ruv/platform/os/iThreadManager.h"
#include "ruv/platform/os/linux/Monitor.h"

#include <memory>

namespace Qv::Platform {

/// One thread's wait for one or more events. The events offer themselves, and only the one whose offer is accepted is
/// consumed. An event's lock is taken before a waiter's, never after.
class Waiter {
public:
    /// Accepted unless the wait is over.
    bool offer(std::size_t index);

    bool isOver();

    /// Sleeps until the first offer or the deadline. After that the wait is over.
    iThreadManager::WaitOutcome finish(Deadline const& deadline);

private:
    Monitor monitor_;
    bool over_ = false;
    iThreadManager::WaitOutcome outcome_;
};

/// An event that can be waited for together with others.
class WaitableEvent : public iThreadEvent {
public:
    /// Stands for an event's promise to offer itself. Once it is destroyed, the event leaves the waiter alone.
    class Watch {
    public:
        Watch() = default;
        Watch(Watch const&) = delete;
        Watch& operator=(Watch const&) = delete;
        virtual ~Watch() = default;
    };

    /// Offers `index` to the waiter now, if the event is set, or else when it comes to be.
    [[nodiscard]] virtual std::unique_ptr<Watch> watch(Waiter& waiter, std::size_t index) = 0;

    static iThreadManager::WaitOutcome waitForAny(std::span<Ptr<iThreadEvent> const> events, std::uint32_t timeoutMs);
};

}  // namespace Qv::Platform
