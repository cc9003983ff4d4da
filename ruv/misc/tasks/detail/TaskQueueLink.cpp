/*
 * Reads and sets a task's status where it is kept, in the worker's record, by one of two ways. The
 * thread that runs the task goes straight to the record. Others copy the target, take the
 * lifeline's lock and use the queue only if it is still alive.
 */
#include "ruv/misc/tasks/detail/TaskQueueLink.h"

#include "ruv/misc/tasks/BackgroundTaskQueueBase.h"

namespace Qv::detail {

BackgroundTaskQueueBase* TaskQueueLink::Target::livingQueue() const noexcept
{
    return lifeline && lifeline->ownerIsAlive ? queue : nullptr;
}

void TaskQueueLink::attach(BackgroundTaskQueueBase* queue)
{
    ScopedLock const held(lock_);
    // Queue and lifeline change together under the lock, so target() never copies a mismatched
    // pair. The queue must be alive during this call.
    target_ = {queue, queue ? queue->lifeline() : nullptr};
}

BackgroundTaskQueueBase* TaskQueueLink::queue() const noexcept
{
    return target().livingQueue();
}

iBackgroundTask::eStatus TaskQueueLink::statusOf(iBackgroundTask const& task) const
{
    if (auto const* const own = statusOfOwnRun(task))
        return *own;
    if (Target const linked = target(); linked.lifeline) {
        // The copy in linked outlives the lock holder, so the lifeline is still there when its
        // lock is released. The check for life comes after locking, as the queue may die before
        // that.
        ScopedLock const held(linked.lifeline->lock);
        if (linked.livingQueue()) {
            linked.queue->queueLockIsHeld();
            return linked.queue->runningStatusOf(task);
        }
    }
    return iBackgroundTask::eStatus::none;
}

void TaskQueueLink::setStatusOf(iBackgroundTask const& task, iBackgroundTask::eStatus status) const
{
    if (auto* const own = statusOfOwnRun(task)) {
        *own = status;
        return;
    }
    std::optional<BackgroundTaskQueueBase::Removal> removal;
    if (Target const linked = target(); linked.lifeline) {
        ScopedLock const held(linked.lifeline->lock);
        if (linked.livingQueue()) {
            linked.queue->queueLockIsHeld();
            removal = linked.queue->applyStatus(task, status);
        }
    }
    // Announced only here, after the queue's lock has been released.
    if (removal)
        removal->announce();
}

TaskQueueLink::Target TaskQueueLink::target() const noexcept
{
    ScopedLock const held(lock_);
    return target_;
}

/// Null unless the calling thread is running the task for the linked queue. This spares a worker the queue's lock.
std::atomic<iBackgroundTask::eStatus>* TaskQueueLink::statusOfOwnRun(iBackgroundTask const& task) const noexcept
{
    ScopedLock const held(lock_);
    auto* const record = BackgroundTaskQueueBase::recordOfOwnRun(task, target_.lifeline.get());
    return record ? &record->status : nullptr;
}

}  // namespace Qv::detail
