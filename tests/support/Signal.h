#pragma once

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

namespace support {

/// Where two threads of a test meet. Each `post` lets one `await` through.
class Signal {
public:
    void post() { count_->release(); }

    /// False when nothing came in a time so long that the test has failed.
    bool await() { return comesWithin(kPatienceMs); }

    bool comesWithin(std::uint32_t milliseconds) { return count_->wait(milliseconds) == eWaitResult::signalled; }

private:
    static constexpr std::uint32_t kPatienceMs = 60'000;

    Qv::Ptr<iSemaphore> const count_ = OS().threads().createSemaphore(0, UINT32_MAX);
};

}  // namespace support
