#include "ruv/misc/tasks/detail/TaskQueueLink.h"

#include "ruv/misc/tasks/BackgroundTaskQueueBase.h"

namespace Qv::detail {

TaskQueueLink::TaskQueueLink(BackgroundTaskQueueBase& queue) : queue_(&queue), lifeline_(queue.lifeline()) {}

BackgroundTaskQueueBase* TaskQueueLink::queue() const noexcept
{
    return lifeline_ && lifeline_->ownerIsAlive ? queue_ : nullptr;
}

iBackgroundTask::eStatus TaskQueueLink::statusOf(iBackgroundTask const& task) const
{
    if (!lifeline_)
        return iBackgroundTask::eStatus::none;
    if (auto const* const own = BackgroundTaskQueueBase::recordOfOwnRun(task, *lifeline_))
        return own->status;

    ScopedLock const held(lifeline_->lock);
    return queue() ? queue_->runningStatusOf(task) : iBackgroundTask::eStatus::none;
}

void TaskQueueLink::setStatusOf(iBackgroundTask const& task, iBackgroundTask::eStatus status) const
{
    if (!lifeline_)
        return;
    if (auto* const own = BackgroundTaskQueueBase::recordOfOwnRun(task, *lifeline_)) {
        own->status = status;
        return;
    }

    std::optional<BackgroundTaskQueueBase::Removal> removal;
    {
        ScopedLock const held(lifeline_->lock);
        if (queue())
            removal = queue_->applyStatus(task, status);
    }
    if (removal)
        removal->announce();
}

}  // namespace Qv::detail
