#pragma once

#include "ruv/misc/tasks/detail/QueueLifeline.h"
#include "ruv/misc/tasks/iBackgroundTask.h"

class BackgroundTaskQueueBase;

namespace Qv::detail {

/// A task's way to its queue. It doesn't keep the queue alive, and acts as an empty link once that has died, even when
/// it dies on another thread during a call.
class TaskQueueLink {
public:
    TaskQueueLink() = default;
    explicit TaskQueueLink(BackgroundTaskQueueBase& queue);

    BackgroundTaskQueueBase* queue() const noexcept;

    // These take no count of the task, which so needn't be held by a `Qv::Ptr`.
    iBackgroundTask::eStatus statusOf(iBackgroundTask const& task) const;
    void setStatusOf(iBackgroundTask const& task, iBackgroundTask::eStatus status) const;

private:
    BackgroundTaskQueueBase* queue_ = nullptr;
    Ptr<QueueLifeline> lifeline_;
};

}  // namespace Qv::detail
