/*
 * Collects start and end times in tasks that stand in one list for the process, and hands out
 * copies of them. A task opens a stretch only while the recording flag is on; switching the flag
 * sweeps the listed tasks under the list's lock. Where both locks are needed, the list's is taken
 * first.
 */
#include "ruv/misc/diagnostics/TimedTask.h"

#include "ruv/platform/base/Clock.h"
#include "ruv/platform/base/NoDestructor.h"

namespace {

struct TaskList {
    CriticalSection lock{"timed tasks"};  // Also guards the switching of the recording flag.
    std::list<Qv::Ptr<TimedTask>> tasks;
};

TaskList& taskList()
{
    static NoDestructor<TaskList> list;
    return *list;
}

// Tells late destructors that the thread's `ThreadTask` has been destroyed and mustn't be touched.
// A plain bool has no destructor, so it can still be read then.
constinit thread_local bool threadTaskIsGone = false;

/// Lists a task for as long as its thread lives.
class ThreadTask {
public:
    explicit ThreadTask(WispenString<char> const& name) : task_(TimedTaskManager::createTimedTask(name)) {}

    ~ThreadTask()
    {
        threadTaskIsGone = true;
        ScopedLock const held(taskList().lock);
        // Compares addresses, since several tasks may bear one name. A caller that still holds the
        // task keeps it alive.
        taskList().tasks.remove_if([this](auto const& listed) { return listed.get() == task_.get(); });
    }

    Qv::Ptr<TimedTaskBase> const& task() const { return task_; }

private:
    Qv::Ptr<TimedTaskBase> const task_;
};

}  // namespace

void TimedTask::startTiming(char const* label)
{
    ScopedLock const held(lock_);
    // The flag is read under the task's lock. Switching off clears it first and then takes this
    // lock for `stopTiming`, so a stretch either opens in time to be closed by the sweep or finds
    // the flag off.
    if (!open_ && TimedTaskManager::isRecording())
        open_ = Timing{.start = msecsNow(), .label = label};
}

void TimedTask::stopTiming()
{
    ScopedLock const held(lock_);
    if (!open_)
        return;
    open_->end = msecsNow();
    timings_.push_back(*open_);
    open_.reset();
}

std::list<Timing> TimedTask::timings() const
{
    ScopedLock const held(lock_);
    return timings_;
}

void TimedTask::clearTimings()
{
    ScopedLock const held(lock_);
    timings_.clear();
}

constinit std::atomic<bool> TimedTaskManager::recording_ = false;

Qv::Ptr<TimedTaskBase> TimedTaskManager::createTimedTask(WispenString<char> const& name)
{
    ScopedLock const held(taskList().lock);
    return taskList().tasks.emplace_back(Qv::makePtr<TimedTask>(name));
}

Qv::Ptr<TimedTaskBase> TimedTaskManager::getTimedTask(WispenString<char> const& name)
{
    if (threadTaskIsGone)  // The caller is a late destructor, whose timings nobody will collect.
        return Qv::makePtr<TimedTask>(name);
    thread_local ThreadTask const own(name);
    return own.task();
}

void TimedTaskManager::enableRecording(bool on)
{
    ScopedLock const held(taskList().lock);
    // Without this return, switching on twice would discard the timings gathered in between.
    if (recording_ == on)
        return;

    // The flag is off during either sweep, so no stretch can open behind it.
    recording_ = false;
    for (auto const& task : taskList().tasks) {
        if (on)
            task->clearTimings();
        else
            task->stopTiming();
    }
    recording_ = on;
}

void TimedTaskManager::getTimings(NamedTimings& out)
{
    ScopedLock const held(taskList().lock);
    for (auto const& task : taskList().tasks)
        out.emplace_back(task->getName(), task->timings());
}
