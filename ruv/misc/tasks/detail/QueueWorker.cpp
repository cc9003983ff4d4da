/*
 * Runs a thread that sleeps on an event and makes a pass over the queue when woken. After a stop
 * it makes two more passes and then the final step. Other threads reach it through atomics and two
 * events. Once start has been called, each way through the initialisation must set startedEvent_,
 * because isRunning waits for it without limit.
 */
#include "ruv/misc/tasks/detail/QueueWorker.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/ThreadEnding.h"
#include "ruv/platform/os/iThreadManager.h"

#include <utility>

namespace QvCmdProcessors::detail {
namespace {

/// Lets the inserts arrive that were under way when the stop was seen.
constexpr std::uint32_t kPauseBeforeLastPassMs = 100;

/// False, with a line in the log, when `step` throws.
template <class Step>
bool completes(Step const& step, char const* commandKind)
{
    try {
        step();
        return true;
    } catch (...) {
        // Lets the exception that ends a thread go on its way. Swallowed here, it would leave the
        // thread running.
        Qv::rethrowIfThreadIsEnding();
        LogBoth("Warning: WorkerTheadQueue %s command threw an execption.\n", commandKind);
        return false;
    }
}

}  // namespace

QueueWorker::QueueWorker(Steps steps)
    : steps_(std::move(steps)),
      workEvent_(OS().threads().createEvent(iThreadEvent::eReset::automatic, iThreadEvent::eState::clear)),
      startedEvent_(OS().threads().createEvent(iThreadEvent::eReset::manual, iThreadEvent::eState::clear))
{
}

void QueueWorker::start(iThread::Request const& request, iThread::ePriority priority)
{
    // The new thread may be inside run before thread_ is assigned, so run must not use it.
    thread_ = OS().threads().createThread(request);
    if (thread_)
        thread_->setPriority(priority);
    else
        announceStart(eState::initFailed);
}

void QueueWorker::wake()
{
    // Of ten calls before the worker wakes, only the one whose exchange gives false sets the
    // event. The plain read first spares the others a write.
    if (!wakePending_ && !wakePending_.exchange(true))
        workEvent_->set();
}

void QueueWorker::stop()
{
    // The flag goes first: a worker woken by the event has to find it set, or it would wait again.
    stopping_ = true;
    workEvent_->set();
    if (thread_)
        thread_->wait(kWaitForever);
}

bool QueueWorker::isRunning() const
{
    startedEvent_->wait(kWaitForever);
    return state_ == eState::running;
}

int QueueWorker::run()
{
    // A command may end the thread. If the initialisation hasn't returned by then, it has failed.
    struct AnnouncesAnUnfinishedStart {
        QueueWorker& worker;
        ~AnnouncesAnUnfinishedStart()
        {
            if (worker.state_ == eState::starting)
                worker.announceStart(eState::initFailed);
        }
    } const announcer{*this};

    if (!initialise()) {
        announceStart(eState::initFailed);
        return kInitFailed;
    }
    announceStart(eState::running);
    while (awaitWork())
        drain();

    drain();
    OS().threads().sleep(kPauseBeforeLastPassMs);
    drain();
    completes(steps_.finish, "final");
    state_ = eState::ended;
    return 0;
}

bool QueueWorker::initialise() const
{
    bool succeeded = false;
    completes([&] { succeeded = steps_.initialise(); }, "init");
    return succeeded;
}

void QueueWorker::announceStart(eState state)
{
    // Stored before the event is set, so that a released waiter doesn't still read starting.
    state_ = state;
    startedEvent_->set();
}

/// False when the thread is to stop.
bool QueueWorker::awaitWork()
{
    workEvent_->wait(kWaitForever);
    // Cleared before the pass: an insert during the pass then sets the event again and isn't
    // missed.
    wakePending_ = false;
    return !stopping_;
}

void QueueWorker::drain() const
{
    while (!completes(steps_.executeQueued, "queued")) {
    }
}

}  // namespace QvCmdProcessors::detail
