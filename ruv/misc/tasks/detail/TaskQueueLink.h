#pragma once

#include "ruv/misc/tasks/detail/QueueLifeline.h"
#include "ruv/misc/tasks/iBackgroundTask.h"

class BackgroundTaskQueueBase;

namespace Qv::detail {

/// A task's way to its queue, for any thread. It doesn't keep the queue alive, and acts as an empty link once that has
/// died, even when it dies on another thread during a call.
class TaskQueueLink {
public:
    /// Null empties the link.
    void attach(BackgroundTaskQueueBase* queue);

    BackgroundTaskQueueBase* queue() const noexcept;

    // These take no count of the task, which so needn't be held by a `Qv::Ptr`.
    iBackgroundTask::eStatus statusOf(iBackgroundTask const& task) const;
    void setStatusOf(iBackgroundTask const& task, iBackgroundTask::eStatus status) const;

private:
    struct Target {
        BackgroundTaskQueueBase* livingQueue() const noexcept;

        BackgroundTaskQueueBase* queue = nullptr;
        Ptr<QueueLifeline> lifeline;
    };

    Target target() const noexcept;
    std::atomic<iBackgroundTask::eStatus>* statusOfOwnRun(iBackgroundTask const& task) const noexcept;

    mutable CriticalSection lock_{"task"};
    Target target_;
};

}  // namespace Qv::detail
