#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/os/linux/WaitableEvent.h"

#include <vector>

namespace Qv::Platform {

/// An event within the process, for any threads. An automatic one serves its waiters in the order in which they came.
class LocalEvent final : public WaitableEvent {
public:
    LocalEvent(eReset reset, eState initial);

    void set() override;
    void reset() override;
    eWaitResult wait(std::uint32_t timeoutMs) override;
    std::unique_ptr<Watch> watch(Waiter& waiter, std::size_t index) override;

private:
    class QueuedWatch;

    bool tryTake();
    void offerWhileSet();

    eReset const reset_;
    CriticalSection lock_;
    bool isSet_;
    std::vector<QueuedWatch*> queue_;  // Empty while the event is set.
};

}  // namespace Qv::Platform
