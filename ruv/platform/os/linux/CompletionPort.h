#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/os/iCompletionPort.h"

#include <queue>

#include <semaphore.h>

namespace Qv::Platform {

/// The port to which a `DiskFile` reports. Any thread may post and wait; each completion goes to one wait, oldest
/// first, and a wait lasts until there is one.
class CompletionPort final : public iCompletionPort {
public:
    CompletionPort();
    ~CompletionPort() override;

    Completion wait() override;
    void postStop() override;
    bool attach(Ptr<iFile> file) override;

    void post(Completion const& completion);

private:
    CriticalSection lock_;
    std::queue<Completion> queue_;
    sem_t unclaimed_;  // Counts the entries of the queue that no wait has claimed yet.
};

}  // namespace Qv::Platform
