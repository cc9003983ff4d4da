#pragma once

#include "ruv/misc/notify/GenericNotifier.h"
#include "ruv/misc/tasks/DecouplingQueue.h"
#include "ruv/misc/tasks/iBackgroundTaskQueue.h"
#include "ruv/platform/base/Export.h"

#include <optional>

namespace Qv::detail {
class TaskQueueLink;
}

extern template class DecouplingQueue<iBackgroundTask>;

/// Runs tasks in order on worker threads of its own, which the first task makes. Any thread may use it.
///
///     auto const task = Qv::makePtr<RenderTask>(edit);
///     guard_ = task->addListener(progressBar);
///     exports.queue(task, false);
///
/// A task that was accepted ends in exactly one of the events `finished` and `removed`, unless `clear()` drops it or
/// the queue has no threads. An exception out of a task shuts the process down with status 1, after a banner that
/// gives the exception's type and message and the task's description.
///
/// From the moment a stop begins (`shutdown`, or the destructor's) until it returns, and for good once the shutdown
/// service has called `shutdown`, the queue refuses tasks: `queue` gives false and `queueFront` does nothing. A task
/// refused so gets no event and never runs, and no queue holds it. So neither a task that queues its successor nor a
/// thread that keeps queueing can hold a stop up; what was accepted before the stop began runs as ever.
///
/// **A subclass's destructor must begin with `stopWorkers()`.** The tasks that still wait are run then, and the workers
/// call virtual functions meanwhile.
///
/// Locks, in the order in which they may be taken:
/// 1. notifiers' locks, which listeners run under: a log's, then its task's;
/// 2. the lock of `BackgroundTaskQueueManager`;
/// 3. the queue lock, one for each queue. It guards the waiting, running and completed tasks together;
/// 4. a task's, a log's or an event's own lock, under which nothing else is taken.
///
/// Under the queue lock no event is issued, no task aborted or released, and no thread waited for. All that is called
/// of the application's code is `getID()` and the three settings below. So listeners and tasks' destructors may ask and
/// change the queue. Two things are left to a listener: not to stop the queue, whose workers may be waiting to call it;
/// and, if a queue's listeners abort tasks, not to queue or abort from those tasks' listeners, for that takes the same
/// two notifiers in opposite orders.
class RUV_EXPORT BackgroundTaskQueueBase : public iBackgroundTaskQueue,
                                           public DecouplingQueue<iBackgroundTask>::Decoupler {
public:
    /// A worker's record of how its present task stands: the thread's object under `kTaskStatusKey`.
    class TaskStatus : public iObject {
    public:
        ~TaskStatus() override;

        std::atomic<iBackgroundTask::eStatus> status = iBackgroundTask::eStatus::none;

    private:
        friend class BackgroundTaskQueueBase;

        // Only for the worker itself.
        iBackgroundTask const* task_ = nullptr;  // Null between tasks.
        Qv::Ptr<Qv::detail::QueueLifeline> queue_;
    };

    static constexpr char const* kTaskStatusKey = "BTQStatus";
    static constexpr unsigned kDefaultShutdownOrder = 201;

    /// Registers with `BackgroundTaskQueueManager`. The name is that of the threads.
    explicit BackgroundTaskQueueBase(WispenString<char> const& name = {});
    ~BackgroundTaskQueueBase() override;

    /// Records the queue in the task, and appends that. False, with no event, for null, while the queue refuses tasks,
    /// or when `unique` is set and a task with the same id waits or runs; empty ids are the same.
    bool queue(Qv::Ptr<iBackgroundTask> task, bool unique);

    // As a `FunctionTask`. False for an empty function.
    bool queue(std::function<void()> const& function);
    bool queue(std::function<void(Qv::Ptr<iTaskLog>)> const& function);

    /// Puts the task ahead of all that wait. It doesn't record the queue in the task, whose `abort`, `getStatus` and
    /// `setStatus` so reach the queue only if the caller has used `setQueue`. Does nothing while the queue refuses
    /// tasks.
    void queueFront(Qv::Ptr<iBackgroundTask> task);

    /// The list of waiting tasks. Makes it and the threads, if need be.
    Qv::Ptr<DecouplingQueue<iBackgroundTask>> getQueue();

    /// A running task gets the status. A waiting one is removed by `aborted`, and unaffected by any other.
    void setTaskStatus(Qv::Ptr<iBackgroundTask> task, iBackgroundTask::eStatus status);

    /// `none` unless the task is running here.
    iBackgroundTask::eStatus getTaskStatus(Qv::Ptr<iBackgroundTask> const& task) const;

    /// The status of the task that the calling thread is running, or `none`. Takes no lock, so a task can poll it
    /// often: that is how it learns of an abort or a pause.
    static iBackgroundTask::eStatus getCurrentTaskStatus() noexcept;

    /// Switches the tasks that are under way between `running` and `paused`, with no event. Later ones start as ever.
    void setAllTasksPaused(bool paused);

    /// Calls `abort()` on the waiting tasks and then on the running ones. No task starts meanwhile.
    void abortAllTasks();

    /// Drops the completed tasks and the waiting ones. The latter get no event, but are marked as complete, so that
    /// their waiters return.
    void clear();

    bool empty() const override;
    WispenVector<Qv::Ptr<iBackgroundTask>> getQueuedTasks() const override;
    Qv::Ptr<iBackgroundTask> findQueuedTask(WispenString<char> const& id) const override;
    std::vector<CompletedTask> getCompletedTasks() const override;
    void clearCompletedTasks() override;

    using iBackgroundTaskQueue::addListener;
    Qv::Ptr<Qv::Guard> addListener(Qv::Ptr<iCallbackBase<int, Event>> const& listener) override;

    /// Runs the task on the calling thread. An override must call this one, which ends the task's time as running.
    void despatch(Qv::Ptr<iBackgroundTask>& task) override;

    /// Runs all that waits, refusing tasks meanwhile, ends the threads and releases the kept guards. A later task makes
    /// new threads, unless the shutdown service called this.
    void shutdown(Shutdown::eExitType type) override;

    // The settings, which are read whenever the threads are made.

    /// Only the low 8 bits count, and more than 16 means 16.
    virtual unsigned getNumThreads() const = 0;
    virtual iThread::ePriority getThreadPriority() const = 0;
    virtual unsigned getShutdownPriority() const { return kDefaultShutdownOrder; }

protected:
    struct Unmanaged {};

    /// Doesn't register. It is for a subclass that is made or destroyed while other threads ask the manager: that calls
    /// `manage` last in its constructor, and `unmanage` straight after `stopWorkers()` in its destructor.
    BackgroundTaskQueueBase(WispenString<char> const& name, Unmanaged);

    /// Holds a subclass's registration until `shutdown` or the queue's end.
    void keepGuard(Qv::Ptr<Qv::Guard> const& guard);

private:
    friend class Qv::detail::TaskQueueLink;

    using SharedNotifier = Qv::ExternalPtr<GenericNotifier<Event>>;

    struct Run {
        Qv::Ptr<iBackgroundTask> task;
        Qv::Ptr<TaskStatus> record;
    };

    /// A waiting task that an abort has taken out. Announcing it needs neither the lock nor the queue.
    struct Removal {
        void announce() const;

        Qv::Ptr<iBackgroundTask> task;
        SharedNotifier notifier;
    };

    enum class ePlace { back, backIfUnique, front };

    static TaskStatus& recordOfThisThread();
    static TaskStatus* recordOfOwnRun(iBackgroundTask const& task, Qv::detail::QueueLifeline const* queue) noexcept;

    bool admit(Qv::Ptr<iBackgroundTask> const& task, ePlace place);
    void announce(Qv::Ptr<iBackgroundTask> const& task, Event::eType type) const;
    void itemTaken(Qv::Ptr<iBackgroundTask> const& task) override;
    void itemsLeftOver(DecouplingQueue<iBackgroundTask>::Items const& tasks) override;
    void setInProgress(Qv::Ptr<iBackgroundTask> const& task, bool inProgress);
    void recordCompletion(iBackgroundTask const& task);
    DecouplingQueue<iBackgroundTask>::Items waitingTasks() const;
    std::vector<Qv::Ptr<iBackgroundTask>> runningTasks() const;

    DecouplingQueue<iBackgroundTask>& startedQueue() RUV_REQUIRES(queueLock());
    iBackgroundTask::eStatus runningStatusOf(iBackgroundTask const& task) const RUV_REQUIRES(queueLock());
    std::optional<Removal> applyStatus(iBackgroundTask const& task, iBackgroundTask::eStatus status)
        RUV_REQUIRES(queueLock());

    SharedNotifier const notifier_ = Qv::makeExternalPtr<GenericNotifier<Event>>();

    std::vector<Qv::Ptr<Qv::Guard>> guards_ RUV_GUARDED_BY(queueLock());
    // By the tasks' addresses. A task that was queued twice may be in it twice.
    std::vector<Run> running_ RUV_GUARDED_BY(queueLock());
    std::vector<CompletedTask> completed_ RUV_GUARDED_BY(queueLock());
};
