/*
 * Carries a task from admission to its end. `admit` puts it on the waiting list, `itemTaken`
 * enters it in `running_`, and `despatch` executes it, announces `finished` and takes it out
 * again. Its status lives in a record that belongs to the running thread: other threads reach it
 * through `running_` under the queue lock, the thread itself through a thread-local pointer
 * without the lock. Changes to the lists are made under the lock, while events and completion
 * marks follow once it is released.
 */
#include "ruv/misc/tasks/BackgroundTaskQueueBase.h"

#include "ruv/misc/tasks/BackgroundTaskQueueManager.h"
#include "ruv/misc/tasks/FunctionTask.h"
#include "ruv/platform/base/Clock.h"
#include "ruv/platform/base/TextEncoding.h"

// The header declares this instantiation `extern`, so the units that include it link to the code
// made here.
template class DecouplingQueue<iBackgroundTask>;

namespace {

using eStatus = iBackgroundTask::eStatus;
using TaskPtr = Qv::Ptr<iBackgroundTask>;
using TaskList = DecouplingQueue<iBackgroundTask>;

constexpr unsigned kThreadCountMask = 0xFF;
constexpr unsigned kWorkerStackSize = 512 * 1024;

/// A short cut to the thread's object under `kTaskStatusKey`.
constinit thread_local BackgroundTaskQueueBase::TaskStatus* thisThreadsRecord = nullptr;

/// Wakes a worker at the end of the scope, also when a listener throws.
class DeferredWake {
public:
    DeferredWake() = default;
    DeferredWake(DeferredWake const&) = delete;
    DeferredWake& operator=(DeferredWake const&) = delete;

    ~DeferredWake()
    {
        if (list_)
            list_->signalWork();
    }

    void arm(TaskList& list) { list_ = &list; }

private:
    // Shares ownership of the list, so that the signal still has a target if a listener destroys
    // the queue during the announcement.
    Qv::Ptr<TaskList> list_;
};

/// For tasks that a queue lets go of without running them, so that nobody waits for them for ever.
void markComplete(TaskList::Items const& tasks)
{
    for (TaskPtr const& task : tasks)
        task->setCompletionEvent();
}

}  // namespace

BackgroundTaskQueueBase::TaskStatus::~TaskStatus()
{
    // The test spares the pointer of a thread that destroys a record other than its own. Clearing
    // it lets `getCurrentTaskStatus` answer `none` afterwards instead of reading a dead record.
    if (thisThreadsRecord == this)
        thisThreadsRecord = nullptr;
}

void BackgroundTaskQueueBase::Removal::announce() const
{
    // Waiters can go on before the listeners have run, however long those take.
    task->setCompletionEvent();
    notifier->issueNotification({task, Event::eType::removed}, NotifyMsgTypeDictionary::wildcardId);
}

BackgroundTaskQueueBase::BackgroundTaskQueueBase(WispenString<char> const& name) : Decoupler(name)
{
    BackgroundTaskQueueManager::instance().manage(this);
}

BackgroundTaskQueueBase::BackgroundTaskQueueBase(WispenString<char> const& name, Unmanaged) : Decoupler(name) {}

BackgroundTaskQueueBase::~BackgroundTaskQueueBase()
{
    endOwnership();
    BackgroundTaskQueueManager::instance().unmanage(this);
}

bool BackgroundTaskQueueBase::queue(TaskPtr task, bool unique)
{
    if (!task)
        return false;
    // Recorded before admission, because a worker may take the task as soon as it is on the list.
    // A refusal doesn't undo it.
    task->setQueue(this);
    return admit(task, unique ? ePlace::backIfUnique : ePlace::back);
}

bool BackgroundTaskQueueBase::queue(std::function<void()> const& function)
{
    // Calling an empty `std::function` throws `std::bad_function_call`, so none gets as far as a
    // worker.
    return function && queue(Qv::makePtr<FunctionTask>(function), false);
}

bool BackgroundTaskQueueBase::queue(std::function<void(Qv::Ptr<iTaskLog>)> const& function)
{
    return function && queue(Qv::makePtr<FunctionTask>(function), false);
}

void BackgroundTaskQueueBase::queueFront(TaskPtr task)
{
    if (task)
        admit(task, ePlace::front);
}

Qv::Ptr<TaskList> BackgroundTaskQueueBase::getQueue()
{
    ScopedLock const held(queueLock());
    return &startedQueue();
}

void BackgroundTaskQueueBase::setTaskStatus(TaskPtr task, eStatus status)
{
    // Declared outside the locked scope, so that the listeners are called and the removed task is
    // let go only once the lock is free.
    std::optional<Removal> removal;
    if (task) {
        ScopedLock const held(queueLock());
        removal = applyStatus(*task, status);
    }
    if (removal)
        removal->announce();
}

eStatus BackgroundTaskQueueBase::getTaskStatus(TaskPtr const& task) const
{
    ScopedLock const held(queueLock());
    return task ? runningStatusOf(*task) : eStatus::none;
}

eStatus BackgroundTaskQueueBase::getCurrentTaskStatus() noexcept
{
    return thisThreadsRecord ? thisThreadsRecord->status.load() : eStatus::none;
}

void BackgroundTaskQueueBase::setAllTasksPaused(bool paused)
{
    ScopedLock const held(queueLock());
    for (Run const& run : running_) {
        // The exchange succeeds only from the opposite state: with `paused` true, `running`
        // becomes `paused` and `aborted` stays `aborted`. A failed exchange overwrites `from`, so
        // each run needs a fresh one.
        eStatus from = paused ? eStatus::running : eStatus::paused;
        run.record->status.compare_exchange_strong(from, paused ? eStatus::paused : eStatus::running);
    }
}

void BackgroundTaskQueueBase::abortAllTasks()
{
    Suspension const suspended(*this);
    // Both loops walk snapshots and call `abort()` without the queue lock, since an abort can come
    // back through `setTaskStatus` and take tasks off the very list.
    for (TaskPtr const& task : waitingTasks())
        task->abort();
    for (TaskPtr const& task : runningTasks())
        task->abort();
}

void BackgroundTaskQueueBase::clear()
{
    TaskList::Items dropped;
    {
        ScopedLock const held(queueLock());
        if (currentQueue())
            dropped = currentQueue()->removeAll();
    }
    markComplete(dropped);
    // Lets the tasks go while no lock is held, since their destructors may use the queue.
    dropped.clear();
    clearCompletedTasks();
}

bool BackgroundTaskQueueBase::empty() const
{
    ScopedLock const held(queueLock());
    return running_.empty() && (!currentQueue() || currentQueue()->empty());
}

WispenVector<TaskPtr> BackgroundTaskQueueBase::getQueuedTasks() const
{
    WispenVector<TaskPtr> tasks;
    // One hold covers both snapshots, so that they show the same moment. `runningTasks` and
    // `waitingTasks` take the lock again, which relies on its holder being able to re-enter it.
    ScopedLock const held(queueLock());
    tasks.stdVec() = runningTasks();
    for (TaskPtr const& task : waitingTasks())
        tasks.push_back(task);
    return tasks;
}

TaskPtr BackgroundTaskQueueBase::findQueuedTask(WispenString<char> const& id) const
{
    ScopedLock const held(queueLock());
    for (Run const& run : running_) {
        if (run.task->getID() == id)
            return run.task;
    }
    return currentQueue() ? currentQueue()->find(id) : nullptr;
}

auto BackgroundTaskQueueBase::getCompletedTasks() const -> std::vector<CompletedTask>
{
    ScopedLock const held(queueLock());
    return completed_;
}

void BackgroundTaskQueueBase::clearCompletedTasks()
{
    std::vector<CompletedTask> dropped;  // Outlives the hold on the lock.
    ScopedLock const held(queueLock());
    dropped.swap(completed_);
}

Qv::Ptr<Qv::Guard> BackgroundTaskQueueBase::addListener(Qv::Ptr<iCallbackBase<int, Event>> const& listener)
{
    return notifier_->registerNotification(listener, NotifyMsgTypeDictionary::wildcardId);
}

void BackgroundTaskQueueBase::despatch(TaskPtr& task)
{
    // `itemTaken` has already entered a task that came from the list, and entering it again would
    // put it in `running_` twice.
    if (!recordOfOwnRun(*task, lifeline().get()))
        setInProgress(task, true);  // It didn't come from the list.
    auto const self = lifeline();   // A task, or a listener, may destroy the queue.

    try {
        task->execute();
    } catch (...) {
        // After the rethrow nothing below runs: there is no `finished` event, and the task stays
        // in `running_`.
        noteForExceptionBanner("Task: \"" + toUTF8(task->getDescription()) + "\"");
        throw;
    }
    if (self->ownerIsAlive) {
        // Recorded before the event, so that a listener to `finished` already finds the entry
        // among the completed tasks.
        if ((getCaps() & kKeepsCompletedTasks) && task->isMemorable())
            recordCompletion(*task);
        announce(task, Event::eType::finished);
    }
    // Asked again, because a listener may just have destroyed the queue. The task counts as
    // running until its listeners have returned, so `empty()` is still false during the event.
    if (self->ownerIsAlive)
        setInProgress(task, false);
}

void BackgroundTaskQueueBase::shutdown(Shutdown::eExitType)
{
    // The guards go only after the workers have stopped, so that what they registered stays in
    // place while the last tasks run.
    stopWorkers();
    std::vector<Qv::Ptr<Qv::Guard>> released;  // Outlives the hold on the lock.
    ScopedLock const held(queueLock());
    released.swap(guards_);
}

void BackgroundTaskQueueBase::keepGuard(Qv::Ptr<Qv::Guard> const& guard)
{
    ScopedLock const held(queueLock());
    guards_.push_back(guard);
}

auto BackgroundTaskQueueBase::recordOfThisThread() -> TaskStatus&
{
    if (!thisThreadsRecord) {
        auto const record = Qv::makePtr<TaskStatus>();
        // The thread manager holds the record from here on, and `thisThreadsRecord` is only a bare
        // pointer to it, which the record's destructor clears.
        OS().threads().setThreadObject(kTaskStatusKey, record);
        thisThreadsRecord = record.get();
    }
    return *thisThreadsRecord;
}

/// The calling thread's record, if it is running that task for that queue. It may use that without the lock.
auto BackgroundTaskQueueBase::recordOfOwnRun(iBackgroundTask const& task,
                                             Qv::detail::QueueLifeline const* queue) noexcept -> TaskStatus*
{
    // `task_` and `queue_` are written only by the thread that owns the record, in
    // `setInProgress`, so reading them here needs no lock.
    TaskStatus* const record = thisThreadsRecord;
    return record && record->task_ == &task && record->queue_ == queue && queue->ownerIsAlive ? record : nullptr;
}

/// Tests and adds in one hold of the lock. An idle worker is woken only after the listeners have heard of the task.
bool BackgroundTaskQueueBase::admit(TaskPtr const& task, ePlace place)
{
    DeferredWake wake;
    {
        ScopedLock const held(queueLock());
        if (refusesWork() || (place == ePlace::backIfUnique && findQueuedTask(task->getID())))
            return false;
        TaskList& list = startedQueue();
        // A true result arms `wake`, whose destructor signals after the announcement below.
        // Otherwise nothing is signalled.
        if (place == ePlace::front ? list.pushFront(task) : list.pushBack(task))
            wake.arm(list);
    }
    announce(task, Event::eType::queued);
    return true;
}

void BackgroundTaskQueueBase::announce(TaskPtr const& task, Event::eType type) const
{
    // The temporary copy keeps the notifier alive throughout the call, even if a listener destroys
    // the queue and `notifier_` with it.
    if (notifier_->hasClients())
        SharedNotifier(notifier_)->issueNotification({task, type}, NotifyMsgTypeDictionary::wildcardId);
}

void BackgroundTaskQueueBase::itemTaken(TaskPtr const& task)
{
    setInProgress(task, true);
}

void BackgroundTaskQueueBase::itemsLeftOver(TaskList::Items const& tasks)
{
    markComplete(tasks);
}

/// Starts or ends the task's time as running on the calling thread. The caller holds the task.
void BackgroundTaskQueueBase::setInProgress(TaskPtr const& task, bool inProgress)
{
    TaskStatus& record = recordOfThisThread();
    record.task_ = inProgress ? task.get() : nullptr;
    // A thread that goes on serving the same queue skips the assignment.
    if (record.queue_ != lifeline())
        record.queue_ = lifeline();

    queueLock().giveWay();
    ScopedLock const held(queueLock());
    // Storing `running` afresh wipes out an abort that was meant for the thread's previous task.
    record.status = inProgress ? eStatus::running : eStatus::none;
    if (inProgress) {
        // Finds the first run with a higher address, or the end. Between tasks at 0x10 and 0x30,
        // one at 0x20 goes in the middle, and a duplicate goes behind its equal. `std::less`
        // orders even unrelated pointers.
        auto const isLater = [&](Run const& run) { return std::less<>()(task.get(), run.task.get()); };
        running_.insert(std::find_if(running_.begin(), running_.end(), isLater), {task, &record});
    } else {
        // The same task may be running on another thread too, so the record must match as well,
        // and that other run stays listed.
        std::erase_if(running_, [&](Run const& run) { return run.task == task && run.record == &record; });
    }
}

void BackgroundTaskQueueBase::recordCompletion(iBackgroundTask const& task)
{
    // Gathered before the lock is taken, because `getLog()` and `getDescription()` are the task's
    // own code and mustn't run under it.
    CompletedTask entry{.log = task.getLog(), .description = task.getDescription(), .id = task.getID()};
    ScopedLock const held(queueLock());
    entry.time = msecsNow();
    // The record still has the run's last status, since `setInProgress` resets it to `none` only
    // after the `finished` event.
    entry.status = getCurrentTaskStatus();
    completed_.push_back(std::move(entry));
}

TaskList::Items BackgroundTaskQueueBase::waitingTasks() const
{
    ScopedLock const held(queueLock());
    return currentQueue() ? currentQueue()->items() : TaskList::Items();
}

std::vector<TaskPtr> BackgroundTaskQueueBase::runningTasks() const
{
    std::vector<TaskPtr> tasks;
    ScopedLock const held(queueLock());
    for (Run const& run : running_)
        tasks.push_back(run.task);
    return tasks;
}

TaskList& BackgroundTaskQueueBase::startedQueue()
{
    // The settings are virtual and a subclass's answers are out of reach while this class is being
    // constructed, so the list is made at its first use.
    if (!currentQueue()) {
        // A `getNumThreads()` of 0x102 is passed on as 2, and 0x100 as 0.
        init(getNumThreads() & kThreadCountMask, getThreadPriority(), static_cast<unsigned>(iThread::kNoAffinity),
             kWorkerStackSize, getShutdownPriority(), kWaitForever);
    }
    return *currentQueue();
}

eStatus BackgroundTaskQueueBase::runningStatusOf(iBackgroundTask const& task) const
{
    for (Run const& run : running_) {
        if (run.task == &task)
            return run.record->status;
    }
    return eStatus::none;
}

auto BackgroundTaskQueueBase::applyStatus(iBackgroundTask const& task, eStatus status) -> std::optional<Removal>
{
    bool isRunning = false;
    // Goes through all the runs without stopping at a match, because a task that was queued twice
    // may be running on two threads.
    for (Run const& run : running_) {
        if (run.task == &task) {
            run.record->status = status;
            isRunning = true;
        }
    }
    // A run takes precedence: if a task is running once and also waiting once, an abort marks the
    // run and leaves the waiting entry.
    if (isRunning || status != eStatus::aborted || !currentQueue())
        return std::nullopt;
    // The pointer moves into the `Removal`, which keeps the task alive until it has been announced
    // outside the lock.
    if (TaskPtr removed = currentQueue()->remove(task))
        return Removal{std::move(removed), notifier_};
    return std::nullopt;
}
