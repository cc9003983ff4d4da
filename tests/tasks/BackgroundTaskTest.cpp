/*
 * Tests the background task queues and their manager with worker threads that really run. The
 * tests share a few tools: `Queue` and `Task` fill in the library's base classes, `Blocker` keeps
 * a worker busy so that what is queued next has to wait, and `Journal` turns events into a string
 * to compare. A typical test starts a `Blocker`, queues or drops tasks behind it, lets it finish,
 * drains the queue and then looks at the counts and the journal. The order of declarations
 * matters: what a task or listener refers to must outlive its use by the workers.
 */
#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/misc/core/Exception.h"
#include "ruv/misc/tasks/BackgroundTaskQueueManager.h"
#include "ruv/misc/tasks/ExportTasksQueue.h"
#include "ruv/misc/tasks/FunctionTask.h"
#include "ruv/misc/tasks/UIBackgroundTasksQueue.h"
#include "tests/support/Blocking.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ChildOutput.h"
#include "tests/support/ForwardingThreads.h"
#include "tests/support/HeldClock.h"
#include "tests/support/Signal.h"
#include "tests/support/Test.h"

#include <cstdio>
#include <cstdlib>
#include <latch>
#include <mutex>
#include <optional>

namespace {

using eStatus = iBackgroundTask::eStatus;
using eQueueEvent = iBackgroundTaskQueue::Event::eType;
using support::Signal;

// A queue with the threads and capabilities that a test asks for. With 0 threads nothing that is
// queued runs: it waits until it is cleared or the queue stops.
class Queue : public BackgroundTaskQueueBase {
public:
    explicit Queue(unsigned threads = 1, unsigned caps = 0) : threads_(threads), caps_(caps) {}
    // Stops here and not in the base's destructor, where the overrides below could no longer be
    // reached. What still waits is run first, if there are threads.
    ~Queue() override { stopWorkers(); }

    using BackgroundTaskQueueBase::keepGuard;

    // Returns when the tasks queued before it have ended. Tasks offered meanwhile are refused, but
    // afterwards the queue takes tasks again.
    void drain() { shutdown(Shutdown::eExitType::normal); }

    unsigned getCaps() const override { return caps_; }
    unsigned getNumThreads() const override { return threads_; }
    iThread::ePriority getThreadPriority() const override { return iThread::ePriority::normal; }

private:
    unsigned threads_;
    unsigned caps_;
};

// A task whose behaviour is set from outside. Set `work`, `result` and `onDestruction` before
// queueing it, since a worker reads them without a lock.
class Task : public BackgroundTaskBase {
public:
    explicit Task(char const* id = "") { setID(id); }
    // Runs while the members still exist, on whichever thread drops the last reference, which may
    // be a worker.
    ~Task() override { onDestruction(); }

    using BackgroundTaskBase::setImportance;

    WispenString<wchar_t> getDescription() const override { return L"a task"; }

    QvResult run() override
    {
        // Counted before the work, so that a listener told of the end sees the run. Atomic because
        // one task may be queued several times and run on several workers at once.
        ++runs;
        work();
        return result;
    }

    std::function<void()> work = [] {};
    std::function<void()> onDestruction = [] {};
    QvResult result = QvResult::success;
    std::atomic<int> runs = 0;
};

/// Keeps a worker busy from its making until `finish`.
class Blocker {
public:
    // Returns only once a worker is inside the task, so with a single worker whatever is queued
    // afterwards is sure to wait. The task refers to this object, which therefore must stay where
    // it is. Declare it after the queue, so that it lets go of the worker before the queue's
    // destructor waits for it.
    explicit Blocker(BackgroundTaskQueueBase& queue)
    {
        task->work = [this] {
            started_.post();
            EXPECT_TRUE(released_.await());
            statusAtEnd = BackgroundTaskQueueBase::getCurrentTaskStatus();
        };
        queue.queue(task, false);
        EXPECT_TRUE(started_.await());
    }

    ~Blocker() { finish(); }

    // May be called twice, as the destructor calls it again: the second post finds nobody waiting,
    // and the wait ends at once for a task that no queue holds. Waiting also makes `statusAtEnd`
    // ready to read.
    void finish()
    {
        released_.post();
        task->waitForCompletion();
    }

    Qv::Ptr<Task> const task = Qv::makePtr<Task>("blocker");
    eStatus statusAtEnd = eStatus::none;

private:
    Signal started_;
    Signal released_;
};

/// Writes down events as "id:event:status ", those of queues and of tasks together.
class Journal {
public:
    void follow(iBackgroundTaskQueue& queue)
    {
        guards_.push_back(queue.addListener([this](iBackgroundTaskQueue::Event const& event) {
            // Left out, so that the journal shows how tasks end and not how they came in.
            if (event.type == eQueueEvent::queued)
                return 0;
            return note(event.task->getID(), static_cast<int>(event.type), event.task->getStatus());
        }));
    }

    void follow(iBackgroundTask& task)
    {
        guards_.push_back(task.addListener(new FunctionCallback<iBackgroundTask::Event>(
            [this](auto const& event) { return note(event.id, static_cast<int>(event.type), event.status); })));
    }

    // Empties the journal too, so each call gives only what happened since the last.
    std::string take()
    {
        std::lock_guard const held(mutex_);
        return std::exchange(text_, {});
    }

private:
    // Called by workers and by the threads that queue or abort, hence the lock. For the ID "t",
    // event 11 and status 4 it adds "t:11:4 ".
    int note(WispenString<char> const& id, int event, eStatus status)
    {
        std::lock_guard const held(mutex_);
        // The inner brackets make a string first; without them, adding ':' to the pointer from
        // `c_str()` would be pointer arithmetic.
        text_ += id.c_str() + (':' + std::to_string(event)) + ':' + std::to_string(static_cast<int>(status)) + ' ';
        return 0;
    }

    std::mutex mutex_;
    std::string text_;
    // Last, so that the guards go before the mutex and the text that their listeners use.
    std::vector<Qv::Ptr<Qv::Guard>> guards_;
};

/// Notes the name of each thread that is asked for.
struct WatchedThreads : support::ForwardingThreads {
    Qv::Ptr<iThread> createThread(iThread::Request const& request) override
    {
        // Noted before the refusal, so a thread that is refused counts as asked for.
        names.emplace_back(request.name.view());
        return refuses ? nullptr : ForwardingThreads::createThread(request);
    }

    std::vector<std::string> names;
    bool refuses = false;
};

// Returns when each body has ended, since a `jthread` joins in its destructor. With a count of 1
// it makes a call from another thread and waits for it, which hangs if the caller holds a lock
// that the call needs.
void inThreads(int count, std::function<void(int)> const& body)
{
    std::vector<std::jthread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back(body, i);
}

/// Runs the body on a thread of its own. One that hasn't returned in a time so long that it hangs fails the test, and
/// ends the process, since its thread can't be joined.
void returnsInTime(std::function<void()> const& body)
{
    // Shared, because the detached thread may still be inside `post` when the wait here is over
    // and this function returns.
    auto const returned = std::make_shared<Signal>();
    std::thread([body, returned] {
        body();
        returned->post();
    }).detach();
    if (!returned->await()) {
        ADD_FAILURE() << "It hangs.";
        // `_Exit` flushes nothing, so without this the failure's text could be lost.
        std::fflush(stdout);
        std::_Exit(EXIT_FAILURE);
    }
}

TEST(BackgroundTask, EndsAsItsResultSays)
{
    struct {
        QvResult result;
        // The first two events come from the work, progress and then a line, both with the status
        // during the run. Success and failure then change the status, to 4 or 5, before the
        // queue's event 11. An aborted result logs one more line instead, and the status stays as
        // it was.
        char const* events;
    } const cases[] = {
        {QvResult::success, "t:0:1 t:1:1 t:2:4 t:11:4 "},
        {QvResult{7}, "t:0:1 t:1:1 t:2:5 t:11:5 "},
        {QvResult::aborted, "t:0:1 t:1:1 t:1:1 t:11:1 "},
    };
    for (auto const& [result, events] : cases) {
        Journal journal;
        Queue queue;
        auto const task = Qv::makePtr<Task>("t");
        task->result = result;
        // Holds the log and not the task: a task whose own `work` refers to it would keep itself
        // alive.
        task->work = [log = task->getLog()] {
            log->updateProgress(0.5);
            log->Out("line");
        };
        journal.follow(queue);
        journal.follow(*task);
        queue.queue(task, false);
        queue.drain();

        EXPECT_EQ(journal.take(), events);
        EXPECT_EQ(task->getStatus(), eStatus::none);
        EXPECT_EQ(task->getProgress(), 0.5f);
        task->waitForCompletion();
        // Run directly, without a queue, the task still gives its result.
        EXPECT_EQ(task->execute(), result);
    }
}

TEST(BackgroundTask, AMemorableSuccessLogsItsDuration)
{
    support::HeldClock clock;
    // Milliseconds are rounded to whole seconds, with 1 as the least: 400 would round to 0 and
    // gives 1, and 1500 gives 2. The last row is 90,061 seconds after rounding, which is 25 hours,
    // 1 minute and 1 second, so hours don't wrap at 24.
    for (auto const& row : {std::pair{400.0, L"00:00:01"}, {1500.0, L"00:00:02"}, {90'061'499.0, L"25:01:01"}}) {
        Task task;
        task.setImportance(iBackgroundTask::kMemorable);
        task.work = [&] { clock.advance(row.first); };
        task.execute();

        auto const lines = task.getLog()->getContents();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, L"");
        EXPECT_EQ(lines[1].text, WispenString<wchar_t>(L"Time taken: ") + row.second);
        EXPECT_EQ(lines[1].type, LoggerBase::eOutputType::summary);
        // The work reported no progress, so this 1 comes from the successful end.
        EXPECT_EQ(task.getProgress(), 1);
    }
}

// One listener is registered 65,536 times and must be called once for each. A count kept in 16
// bits would wrap to 0 here, and nobody would be called.
TEST(BackgroundTask, IsHeardByAMultipleOf65536Listeners)
{
    Task task;
    int heard = 0;
    Qv::Ptr const listener = new FunctionCallback<iBackgroundTask::Event>([&](auto const&) { return ++heard; });
    std::vector<Qv::Ptr<Qv::Guard>> guards(65'536);
    for (auto& guard : guards)
        guard = task.addListener(listener);
    task.getLog()->Out("line");
    EXPECT_EQ(heard, 65'536);
}

TEST(BackgroundTask, MayOutliveItsQueueAndBeOutlivedByItsLog)
{
    Journal journal;
    auto task = Qv::makePtr<Task>("t");
    // The temporary queue ends with this statement, and its destructor runs the task before the
    // next line.
    Queue().queue(task, false);
    journal.follow(*task);
    EXPECT_EQ(task->runs, 1);
    EXPECT_EQ(task->getQueue(), nullptr);
    task->abort();

    auto const log = task->getLog();
    // Drops the last reference. The line logged next must find no task to tell, so the journal
    // holds only the event of the abort.
    task.decRef();
    log->Out("late");
    EXPECT_EQ(journal.take(), "t:2:0 ");
}

TEST(BackgroundTask, AWaitEndsAtOnceForATaskThatNoQueueHolds)
{
    Queue queue;
    Blocker blocker(queue);
    // Has the ID of the running task, so it is refused. A wait that went by the ID would last
    // until the blocker ends.
    auto const twin = Qv::makePtr<Task>("blocker");
    EXPECT_FALSE(queue.queue(twin, true));
    for (Qv::Ptr<Task> const& task : {Qv::makePtr<Task>(), twin})
        returnsInTime([&] { task->waitForCompletion(); });
}

TEST(BackgroundTask, AWaitLastsAsLongAsAQueueHoldsTheTask)
{
    Queue queue;
    Blocker blocker(queue);
    auto const task = Qv::makePtr<Task>();
    queue.queueFront(task);  // Which doesn't record the queue in the task.
    std::atomic<bool> returned = false;
    std::thread waiter = support::startBlocked([&] {
        task->waitForCompletion();
        returned = true;
    });
    EXPECT_FALSE(returned);
    blocker.finish();
    // Joins on another thread, so that a waiter who is never woken fails the test instead of
    // stopping the program.
    returnsInTime([&] { waiter.join(); });
    EXPECT_EQ(task->runs, 1);
}

TEST(BackgroundTask, AFunctionGetsTheLogIfItWantsIt)
{
    FunctionTask logging([](Qv::Ptr<iTaskLog> log) { log->Out("x"); }, "id");
    EXPECT_EQ(logging.execute(), QvResult::success);
    EXPECT_EQ(logging.getLog()->getContents().size(), 1u);
    EXPECT_EQ(logging.getID(), "id");
    EXPECT_EQ(logging.getImportance(), 0u);
    // Only a direct run gets as far as this exception: a queue refuses an empty function when it
    // is offered.
    EXPECT_THROW(FunctionTask(FunctionTask::Function()).execute(), std::bad_function_call);
}

TEST(TaskQueue, MakesItsThreadsForTheFirstTask)
{
    // Pairs of threads asked for and made. 20 is cut to 16, while 0x103, which is 259, gives 3,
    // its low byte, and not 16.
    for (auto const& [asked, made] : {std::pair{0u, 0u}, {2u, 2u}, {20u, 16u}, {0x103u, 3u}}) {
        WatchedThreads threads;
        Queue queue(asked);
        // Neither call has anything to do on a fresh queue, and neither may start threads.
        queue.clear();
        queue.abortAllTasks();
        EXPECT_TRUE(threads.names.empty());

        auto const task = Qv::makePtr<Task>();
        // Four first tasks at once must still make just one set of threads.
        inThreads(4, [&](int) { queue.queue(task, false); });
        EXPECT_EQ(threads.names, std::vector<std::string>(made, "DQ<iBackgroundTask>"));
        queue.drain();
        EXPECT_EQ(task->runs, made == 0 ? 0 : 4);
        // Only the test's own reference is left: the queue kept none.
        EXPECT_EQ(task.useCount(), 1u);
    }
}

// The refused thread leaves the task waiting without a worker. The refusal is lifted before the
// block ends, so the queue's destructor can still have the task run, and the log shows a single
// failure.
TEST(TaskQueue, CatchesUpAtItsStopWhenItsThreadCouldNotBeMade)
{
    support::CapturedLog log;
    WatchedThreads threads;
    auto const task = Qv::makePtr<Task>();
    {
        ExportTasksQueue queue;
        threads.refuses = true;
        queue.queue(task, false);
        threads.refuses = false;
    }
    EXPECT_EQ(log.take(), "Failed to create thread (Export Tasks)\n");
    EXPECT_EQ(task->runs, 1);
}

TEST(TaskQueue, ListsRunningThenWaitingTasksAndRefusesTwins)
{
    Journal journal;
    Queue queue;
    int announced = 0;
    auto const guard =
        queue.addListener([&](auto const& event) { return event.type == eQueueEvent::queued ? ++announced : 0; });
    journal.follow(queue);
    Blocker blocker(queue);
    EXPECT_FALSE(queue.empty());

    auto const first = Qv::makePtr<Task>("first");
    auto const last = Qv::makePtr<Task>();
    EXPECT_TRUE(queue.queue(last, true));
    queue.queueFront(first);
    // The IDs of the running task, of the one put in front and of the one at the back. An empty ID
    // counts like any other.
    for (char const* const id : {"blocker", "first", ""})
        EXPECT_FALSE(queue.queue(Qv::makePtr<Task>(id), true));

    // The blocker, `last` and `first`; the three refused twins are not announced.
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(queue.getQueuedTasks().stdVec(), (std::vector<Qv::Ptr<iBackgroundTask>>{blocker.task, first, last}));
    EXPECT_EQ(queue.findQueuedTask("first"), first);
    EXPECT_FALSE(queue.findQueuedTask("other"));
    // Compared by ID: this is a new task that was never queued.
    EXPECT_TRUE(queue.getQueue()->isQueued(Qv::makePtr<Task>("first")));
    EXPECT_EQ(first->getQueue(), nullptr);

    blocker.finish();
    queue.drain();
    // `first` ends with status 0 where the others show 4: it came through `queueFront` and knows
    // of no queue.
    EXPECT_EQ(journal.take(), "blocker:11:4 first:11:0 :11:4 ");
    EXPECT_TRUE(queue.empty());
}

TEST(TaskQueue, PausesOnlyWhatRuns)
{
    Queue queue;
    Blocker blocker(queue);
    eStatus later = eStatus::none;
    // Waits behind the blocker during the changes below, and so must find itself running, not
    // paused, when its turn comes.
    queue.queue([&] { later = BackgroundTaskQueueBase::getCurrentTaskStatus(); });
    for (bool const paused : {true, false, true}) {
        queue.setAllTasksPaused(paused);
        EXPECT_EQ(queue.getTaskStatus(blocker.task), paused ? eStatus::paused : eStatus::running);
    }
    blocker.finish();
    queue.drain();
    // Pausing only sets a status here; the blocker's work doesn't heed it and runs to its end.
    EXPECT_EQ(blocker.statusAtEnd, eStatus::paused);
    EXPECT_EQ(later, eStatus::running);
    // The test's own thread runs no task.
    EXPECT_EQ(BackgroundTaskQueueBase::getCurrentTaskStatus(), eStatus::none);
}

TEST(TaskQueue, AbortsTheWaitingAndThenTheRunning)
{
    Journal journal;
    Queue queue;
    Blocker blocker(queue);
    auto const waiting = Qv::makePtr<Task>("w");
    queue.queue(waiting, false);
    // Has no effect on a task that isn't running: the events below show status 0, not failed.
    queue.setTaskStatus(waiting, eStatus::failed);
    journal.follow(queue);
    journal.follow(*waiting);
    journal.follow(*blocker.task);
    // The wait must end when the task is dropped, though it never ran.
    std::thread waiter = support::startBlocked([&] { waiting->waitForCompletion(); });

    queue.abortAllTasks();
    waiter.join();
    // First the queue tells of the dropped task, then the task itself, and last the running one
    // changes to status 3.
    EXPECT_EQ(journal.take(), "w:12:0 w:2:0 blocker:2:3 ");

    // A pause must not replace the abort: both later events still have status 3, although the
    // blocker's `run` returned success.
    queue.setAllTasksPaused(true);
    blocker.finish();
    queue.drain();
    EXPECT_EQ(journal.take(), "blocker:1:3 blocker:11:3 ");
    EXPECT_EQ(blocker.task->getLog()->getContents().at(0).text, resourceStrW(QvResult::aborted));
    EXPECT_EQ(waiting->runs, 0);
}

// Uses the listener of the first dropped task to act in the middle of `abortAllTasks`, on the
// thread that called it. There the only worker is set free, and yet `second`, not dropped so far,
// must not start. Other threads must get an answer meanwhile, or the listener itself would hang.
TEST(TaskQueue, StartsNothingWhileAllIsAbortedYetAnswersOtherThreads)
{
    Queue queue;
    Blocker blocker(queue);
    auto const first = Qv::makePtr<Task>();
    auto const second = Qv::makePtr<Task>();
    auto const late = Qv::makePtr<Task>();
    Signal secondStarted;
    second->work = [&] { secondStarted.post(); };
    queue.queue(first, false);
    queue.queue(second, false);

    std::thread stopper;
    auto const guard = first->addListener(new FunctionCallback<iBackgroundTask::Event>([&](auto const&) {
        // Before the drain starts, which would refuse it. It came after the abort had begun, so it
        // isn't dropped and runs once.
        inThreads(1, [&](int) { queue.queue(late, false); });
        stopper = support::startBlocked([&] { queue.drain(); });
        blocker.finish();
        // A worker that took the next task would do so within this time, so a start shows up here.
        EXPECT_FALSE(secondStarted.comesWithin(50));
        return 0;
    }));
    queue.abortAllTasks();
    stopper.join();
    EXPECT_EQ(second->runs, 0);
    EXPECT_EQ(late->runs, 1);
}

TEST(TaskQueue, ClearsSilentlyAndLetsDestructorsUseTheQueue)
{
    Journal journal;
    Queue queue;
    Blocker blocker(queue);
    journal.follow(queue);
    {
        auto const task = Qv::makePtr<Task>("dropped");
        // The queue holds the last reference once this block ends, so the destructor runs inside
        // `clear`. It waits for another thread to queue a task, which would hang if the queue were
        // still locked. The lambda refers only to `queue`, which outlives the block.
        task->onDestruction = [&] { inThreads(1, [&](int) { queue.queue(Qv::makePtr<Task>("heir"), false); }); };
        queue.queue(task, false);
    }
    queue.clear();
    blocker.finish();
    queue.drain();
    EXPECT_EQ(journal.take(), "blocker:11:4 heir:11:4 ");
}

TEST(TaskQueue, MarksTheTasksThatItDropsAsCompleteButSaysNothing)
{
    for (unsigned const threads : {1u, 0u}) {
        SCOPED_TRACE(threads);
        Journal journal;
        Queue queue(threads);
        std::optional<Blocker> blocker;
        // Without threads the blocker would wait in vain for a worker to start it.
        if (threads != 0)
            blocker.emplace(queue);
        journal.follow(queue);
        auto const dropped = Qv::makePtr<Task>("dropped");
        queue.queue(dropped, false);
        journal.follow(*dropped);
        // Already waiting when the task is dropped, so the drop has to wake it.
        std::thread waiter = support::startBlocked([&] { dropped->waitForCompletion(); });

        if (threads != 0)
            queue.clear();  // A queue without threads drops what waits when it stops.
        // Frees the worker before the drain, which would otherwise wait for the blocker.
        blocker.reset();
        queue.drain();
        returnsInTime([&] { waiter.join(); });
        EXPECT_EQ(dropped->runs, 0);
        EXPECT_EQ(journal.take(), threads != 0 ? "blocker:11:4 " : "");
    }
}

TEST(TaskQueue, RefusesAnEmptyFunction)
{
    // No threads, so that a task taken by mistake would stay and show in `empty`.
    Queue queue(0);
    int announced = 0;
    auto const guard = queue.addListener([&](auto const&) { return ++announced; });
    EXPECT_FALSE(queue.queue(FunctionTask::Function()));
    EXPECT_FALSE(queue.queue(FunctionTask::LoggingFunction()));
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(announced, 0);
}

TEST(TaskQueue, RemembersMemorableTasksIfItCan)
{
    // Time stands still, so the recorded time can be compared exactly.
    support::HeldClock clock;
    for (unsigned const caps : {0u, 1u}) {
        Queue queue(1, caps);
        auto const task = Qv::makePtr<Task>("m");
        task->setImportance(iBackgroundTask::kMemorable);
        task->result = QvResult::failure;
        queue.queue(task, false);
        // Has no such importance, and so must not be remembered with 1 either.
        queue.queue(Qv::makePtr<Task>(), false);
        queue.drain();

        // `caps` doubles as the expected number: none without the capability, one with it.
        ASSERT_EQ(queue.getCompletedTasks().size(), caps);
        for (auto const& entry : queue.getCompletedTasks()) {
            EXPECT_EQ(std::tie(entry.log, entry.description, entry.id, entry.time, entry.status),
                      std::tuple(task->getLog(), L"a task", "m", clock.msecsNow(), eStatus::failed));
        }
        queue.clear();
        EXPECT_TRUE(queue.getCompletedTasks().empty());
    }
}

// Each round needs all four workers at once, since no task gets past the latch until the others
// and this thread have arrived. If a wake-up were lost and one worker slept on beside its task,
// the round would never end.
TEST(TaskQueue, LeavesNoTaskBesideASleepingWorker)
{
    constexpr int kWorkers = 4;
    Queue queue(kWorkers);
    for (int round = 0; round < 200; ++round) {
        // Shared, as a task may still be leaving the latch when this thread begins the next round.
        auto const meeting = std::make_shared<std::latch>(kWorkers + 1);
        for (int i = 0; i < kWorkers; ++i)
            queue.queue([meeting] { meeting->arrive_and_wait(); });
        meeting->arrive_and_wait();
    }
    queue.drain();
    EXPECT_TRUE(queue.empty());
}

TEST(TaskQueue, RunsATaskWhoseAnnouncementThrew)
{
    Queue queue;
    auto const guard = queue.addListener(
        [](auto const& event) { return event.type == eQueueEvent::queued ? throw std::runtime_error("listener") : 0; });
    auto const task = Qv::makePtr<Task>();
    // The listener's exception comes out of `queue` itself, and the wait below must still end.
    EXPECT_THROW(queue.queue(task, false), std::runtime_error);
    task->waitForCompletion();
}

TEST(TaskQueue, NeverHoldsTwinsAtOnce)
{
    Queue queue(4);
    std::atomic<int> under = 0;
    inThreads(3, [&](int) {
        for (int i = 0; i < 3000; ++i) {
            auto const work = [&] {
                // With four workers and three threads offering, a second twin let in early would
                // run beside the first and make this 2. A task counts as held until its run is
                // over, so the list has one entry here.
                EXPECT_EQ(++under, 1);
                EXPECT_EQ(queue.getQueuedTasks().size(), 1u);
                --under;
            };
            queue.queue(Qv::makePtr<FunctionTask>(work, "twin"), true);
        }
    });
    // Needed before the end of the test: `under` was declared after the queue, so it goes first,
    // and the tasks refer to it.
    queue.drain();
}

// Four threads queue, abort and drain at will, and each task has a number of its own as its ID:
// task 7 of thread 2 is 2 * 1500 + 7 = 3007. The listener counts the ends by that number. In the
// end each accepted task must have ended once, and each refused one not at all.
TEST(TaskQueue, EndsEachTaskExactlyOnceUnderStress)
{
    constexpr int kThreads = 4;
    constexpr int kTasksEach = 1500;
    std::vector<int> ends(kThreads * kTasksEach);
    Queue queue(4);
    auto const guard = queue.addListener([&](auto const& event) {
        // Asked before the event's type is looked at, so the queue is also called from within its
        // announcements.
        bool const isListed = static_cast<bool>(queue.findQueuedTask(event.task->getID()));
        if (event.type == eQueueEvent::queued)
            return 0;
        // A finished task is still listed when its event comes, and has run once. A task dropped
        // by an abort is off the list by then, and hasn't run.
        EXPECT_EQ(isListed, event.type == eQueueEvent::finished);
        EXPECT_EQ(Qv::dynamicCast<Task>(event.task)->runs, isListed ? 1 : 0);
        return ++ends[std::stoul(event.task->getID().c_str())];
    });

    // One `int` for each task, so that threads write to separate elements. A `vector<bool>` packs
    // its elements together, and such writes would collide.
    std::vector<int> accepted(ends.size());  // A task that another thread's drain refused gets no event.
    inThreads(kThreads, [&](int thread) {
        for (int i = 0; i < kTasksEach; ++i) {
            auto const task = Qv::makePtr<Task>(std::to_string(thread * kTasksEach + i).c_str());
            accepted[thread * kTasksEach + i] = queue.queue(task, i % 2 == 0) ? 1 : 0;
            if (i % 3 == 0)
                task->abort();
            if (i % 50 == 0)
                queue.abortAllTasks();
            if (i % 170 == 0)
                queue.drain();
        }
    });
    queue.drain();
    EXPECT_EQ(ends, accepted);
    // Guards against a test that proves nothing because everything was refused.
    EXPECT_NE(std::count(accepted.begin(), accepted.end(), 1), 0);
}

TEST(TaskQueueShutdown, RunsWhatCameBeforeRefusesWhatComesMeanwhileAndCanStartAgain)
{
    Queue other;
    auto const kept = other.addListener([](auto const&) { return 0; });
    {
        Journal journal;
        Queue queue;
        queue.keepGuard(kept);
        journal.follow(queue);
        // The second round shows that a drained queue works as before.
        for (int round = 0; round < 2; ++round) {
            Blocker blocker(queue);
            std::optional<bool> successorAccepted;
            auto const earlier = Qv::makePtr<Task>("earlier");
            // Runs during the drain, and is refused like an outsider: otherwise tasks that queue
            // others could prolong a shutdown for ever.
            earlier->work = [&] { successorAccepted = queue.queue(Qv::makePtr<Task>("successor"), false); };
            EXPECT_TRUE(queue.queue(earlier, false));
            std::thread stopper = support::startBlocked([&] { queue.drain(); });

            auto const late = Qv::makePtr<Task>("late");
            EXPECT_FALSE(queue.queue(late, false));
            EXPECT_FALSE(queue.queue([] {}));
            // Gives no answer, so the refusal shows only in `runs` and the journal.
            queue.queueFront(late);
            blocker.finish();
            stopper.join();
            EXPECT_EQ(successorAccepted, false);
            EXPECT_EQ(late->runs, 0);
            EXPECT_EQ(journal.take(), "blocker:11:4 earlier:11:4 ");
        }
        // The queue has let go of the guard that it was given to keep.
        EXPECT_EQ(kept.useCount(), 1u);
    }
    Shutdown::executeCallbacks(Shutdown::eExitType::normal);  // Neither registration is left.
}

TEST(TaskQueueShutdown, EndsThoughTasksKeepArriving)
{
    for (bool const byTheProcess : {false, true}) {
        SCOPED_TRACE(byTheProcess ? "the process's shutdown" : "the queue's own");
        Queue queue(2);
        // Each run queues itself again, so this chain ends only when the queue refuses it.
        std::function<void()> successor = [&] { queue.queue(successor); };
        queue.queue(successor);
        // Declared last, so that it is stopped and joined before `successor` and the queue go.
        std::jthread outsider([&](std::stop_token const& stop) {
            while (!stop.stop_requested())
                queue.queue([] {});
        });
        returnsInTime([&] { byTheProcess ? Shutdown::executeCallbacks(Shutdown::eExitType::normal) : queue.drain(); });
    }
}

// Unlike a drain, after which a queue takes tasks again. The two announcements are the task's
// queueing and its end; the refusals afterwards add none.
TEST(TaskQueueShutdown, TheProcesssShutdownClosesAQueueForGood)
{
    Queue queue;
    int announced = 0;
    auto const guard = queue.addListener([&](auto const&) { return ++announced; });
    auto const task = Qv::makePtr<Task>();
    EXPECT_TRUE(queue.queue(task, false));
    Shutdown::executeCallbacks(Shutdown::eExitType::normal);
    EXPECT_EQ(announced, 2);

    EXPECT_FALSE(queue.queue(task, false));
    EXPECT_FALSE(queue.queue([] {}));
    queue.queueFront(task);
    queue.drain();
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(task->runs, 1);
}

// With both workers inside `drain`, neither may wait for the other's task to end, and what waits
// behind them must still run.
TEST(TaskQueueShutdown, MayComeFromAllItsWorkersAtOnce)
{
    std::latch meeting(2);
    Signal stopped;
    Queue queue(2);
    auto const behind = Qv::makePtr<Task>();
    std::latch queued(2);  // Neither refuses the other's task.
    for (int i = 0; i < 2; ++i) {
        queue.queue([&] {
            // Brings the two tasks together, so that each has a worker of its own.
            meeting.arrive_and_wait();
            queue.queue(behind, false);
            // Holds back both drains until both have queued `behind`, which is why it runs twice.
            queued.arrive_and_wait();
            queue.drain();
            stopped.post();
        });
    }
    EXPECT_TRUE(stopped.await() && stopped.await());
    EXPECT_EQ(behind->runs, 2);
}

TEST(TaskQueueShutdown, ReachesWorkersThatAnAbortOnceHeldUp)
{
    Signal stopped;
    Queue queue(2);
    Blocker first(queue);
    Blocker second(queue);
    auto const waiting = Qv::makePtr<Task>();
    queue.queue(waiting, false);
    // Runs in the middle of the abort. It queues a task that drains, then frees both workers, who
    // find that task but may not start it yet. After the abort one of them runs it, and its drain
    // must still get through to the other worker.
    auto const guard = waiting->addListener(new FunctionCallback<iBackgroundTask::Event>([&](auto const&) {
        queue.queue([&] {
            queue.drain();
            stopped.post();
        });
        first.finish();
        second.finish();
        EXPECT_FALSE(stopped.comesWithin(50));
        return 0;
    }));
    queue.abortAllTasks();
    EXPECT_TRUE(stopped.await());
}

TEST(TaskQueueShutdown, MayComeFromATaskThatHoldsTheQueueLast)
{
    Signal released;
    Signal destroyed;
    auto const behind = Qv::makePtr<Task>();
    {
        auto const queue = Qv::makePtr<Queue>();
        auto const task = Qv::makePtr<Task>();
        // Queue and task hold each other until `decRef` breaks the circle. `mutable` allows that
        // change to the lambda's own copy.
        task->work = [&, held = queue]() mutable {
            // Waits until the test has left the block and dropped its references, so that `held`
            // is the last one. The queue is then destroyed on its own worker, in the middle of a
            // task.
            EXPECT_TRUE(released.await());
            held.decRef();
        };
        task->onDestruction = [&] { destroyed.post(); };
        queue->queue(task, false);
        queue->queue(behind, false);
    }
    released.post();
    EXPECT_TRUE(destroyed.await());
    EXPECT_EQ(behind->runs, 1);
    EXPECT_EQ(behind->getQueue(), nullptr);
}

TEST(TaskQueueShutdown, AnExceptionFromATaskEndsTheProcess)
{
    auto const throwOn = [](BackgroundTaskQueueBase& queue) {
        support::showLogToDeathTest();
        queue.queue([] { throw std::runtime_error("task"); });
        // Keeps the child process alive for the worker to end it. Nobody posts this signal, so
        // without the exception the wait would run out and the death test would fail.
        Signal().await();
    };
    EXPECT_EXIT(throwOn(*Qv::makePtr<ExportTasksQueue>()), testing::ExitedWithCode(1), "EXCEPTION");
    EXPECT_EXIT(throwOn(*UIBackgroundTasksQueue::instance()), testing::ExitedWithCode(1), "EXCEPTION");
}

TEST(TaskQueueShutdown, TheBannerOfAThrowingTaskNamesTheExceptionAndTheTask)
{
    // A standard exception, one of the library's own, and a thrown value that isn't an exception
    // object and so has no message line.
    struct {
        std::function<void()> work;
        char const* lines;
    } const cases[] = {
        {[] { throw std::runtime_error("disk full"); }, "Exception: std::runtime_error\nMessage: disk full\n"},
        {[] { throw Qv::Exception::LogicError("no frames", "f.cpp", 1); },
         "Exception: Qv::Exception::LogicError\nMessage: no frames\n"},
        {[] { throw 7; }, "Exception: int\n"},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.lines);
        auto const throwOn = [&row](BackgroundTaskQueueBase& queue) {
            support::showLogToDeathTest();
            auto const task = Qv::makePtr<Task>();
            task->work = row.work;
            queue.queue(task, false);
            Signal().await();
        };
        // A regular expression: the group in the middle lets other lines stand between the heading
        // and the expected ones. The text after "Task:" is what `Task::getDescription` gives.
        std::string const banner =
            std::string("\\*{17} EXCEPTION \\*{17}\n\n([^\n]+\n)*") + row.lines + "Task: \"a task\"\n-{42}\n";
        EXPECT_EXIT(throwOn(*Qv::makePtr<ExportTasksQueue>()), testing::ExitedWithCode(1), banner);
    }
}

TEST(TaskQueueShutdown, TheInterfaceQueueGoesLast)
{
    WatchedThreads threads;
    ExportTasksQueue exports;
    std::atomic<int> runs = 0;
    // Makes this queue's two threads now, ahead of the export thread, so that the order of the
    // names is certain.
    UIBackgroundTasksQueue::instance()->queue([] {});
    for (int i = 0; i < 50; ++i)
        exports.queue([&] { UIBackgroundTasksQueue::instance()->queue([&] { ++runs; }); });
    EXPECT_EQ(threads.names, (std::vector<std::string>{"UI Tasks", "UI Tasks", "Export Tasks"}));

    Shutdown::executeCallbacks(Shutdown::eExitType::normal);
    EXPECT_EQ(runs, 50);
    EXPECT_EQ(BackgroundTaskQueueManager::instance().getQueues(1).stdVec(),
              std::vector<iBackgroundTaskQueue*>{&exports});
}

TEST(TaskQueueManager, SeesOnlyQueuesWithACapability)
{
    auto& manager = BackgroundTaskQueueManager::instance();
    // No threads in these three, so what is queued stays and keeps its queue from being empty.
    Queue plain(0, 0);
    Queue idle(0, 1);
    Queue busy(0, 6);
    plain.queue([] {});
    busy.queue([] {});
    EXPECT_TRUE(manager.empty(1));
    // Capabilities are bits, and one in common is enough: 3 and 6 share the bit 2, and `busy`
    // holds a task. `idle` alone answers to 1, and the task in `plain` is seen by neither
    // question.
    EXPECT_FALSE(manager.empty(3));

    // Registered a second time and removed once, `idle` must still be listed, now behind `busy`.
    manager.manage(&idle);
    manager.unmanage(&idle);
    EXPECT_EQ(manager.getQueues(~0u).stdVec(), (std::vector<iBackgroundTaskQueue*>{&busy, &idle}));
}

// The manager is questioned while another thread makes and destroys 2000 queues, so it must not
// reach one that has gone. They hold no tasks, hence the same answer each time.
TEST(TaskQueueManager, MayBeAskedWhileQueuesComeAndGo)
{
    std::atomic<bool> done = false;
    std::thread maker([&] {
        for (int round = 0; round < 2000; ++round)
            ExportTasksQueue const queue;
        done = true;
    });
    while (!done)
        EXPECT_TRUE(BackgroundTaskQueueManager::instance().empty(1));
    maker.join();
}

}  // namespace
