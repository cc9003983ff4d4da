#pragma once

#include "ruv/misc/core/QvResult.h"
#include "ruv/misc/tasks/iTaskLog.h"

class iBackgroundTaskQueue;

/// A piece of work for a worker thread of a task queue. Derive from `BackgroundTaskBase`, or use a `FunctionTask`.
///
/// Any thread may use a task. Its status is not its own: it lies in the record of the worker that runs it, and is
/// reached through its queue. So a task that waits, has finished or has no queue reads `eStatus::none`, and the final
/// status is to be read in a listener.
class iBackgroundTask : public virtual iObject {
public:
    enum class eStatus : std::uint32_t {
        none = 0,
        running = 1,
        paused = 2,
        aborted = 3,
        complete = 4,
        failed = 5,
    };

    enum eImportance : unsigned {
        kTrivial = 0,
        kOrdinary = 1,
        kMemorable = 2,
    };

    struct Event {
        enum class eType : std::uint32_t {
            progress = 0,
            logItem = 1,
            statusChange = 2,
        };

        eType type = eType::progress;
        ProgressReportClient::ProgressSnapshot snapshot = {};  ///< Empty but for `progress`.
        LoggerBase::Item item = {};                            ///< Empty but for `logItem`.
        eStatus status = eStatus::none;                        ///< What `getStatus()` gave when the event was sent.
        WispenString<char> id = {};
    };

    /// For the queue: runs the task, and records how that ended. Gives `aborted` for a task that was aborted as it ran,
    /// and else what `run` gave. An exception from `run` passes through, and sets neither completion nor status.
    virtual QvResult execute() = 0;

    /// A waiting task is taken off its queue and never runs. A running one only gets the status, for which it has to
    /// look: see `BackgroundTaskQueueBase::getCurrentTaskStatus`.
    virtual void abort() = 0;

    /// Returns once `run` has returned, which is before the final status is set, or once the waiting task was aborted
    /// or dropped (by `clear()`, or by the stop of a queue without threads). At once for a task that no queue holds,
    /// waiting or running: one that was never queued, or was refused.
    virtual void waitForCompletion() const = 0;
    virtual void setCompletionEvent() = 0;

    virtual float getProgress() const = 0;

    /// What makes two tasks twins. Queues ask for it under their lock, so it must not block or issue events.
    virtual WispenString<char> getID() const = 0;

    virtual WispenString<wchar_t> getDescription() const = 0;
    virtual unsigned getImportance() const = 0;
    virtual Qv::Ptr<iTaskLog> getLog() const = 0;

    // For the application: the queues look at neither.
    virtual unsigned getLifetime() const { return 0; }
    virtual bool isAbortable() const { return true; }

    /// Whether a queue may list it among its completed tasks.
    virtual bool isMemorable() const { return getImportance() == kMemorable; }

    /// Null before the task is queued, and again once its queue has been destroyed.
    virtual iBackgroundTaskQueue* getQueue() const = 0;

    /// `queue` is null or a `BackgroundTaskQueueBase`.
    virtual void setQueue(iBackgroundTaskQueue* queue) = 0;

    virtual eStatus getStatus() const = 0;

    /// Tells the queue, if there is one, and then the listeners, whether or not the status changed.
    virtual void setStatus(eStatus status) = 0;

    /// The listener is called on the thread that reports, writes or sets the status, as `GenericNotifier` tells.
    [[nodiscard]] virtual Qv::Ptr<Qv::Guard> addListener(Qv::Ptr<iCallbackBase<int, Event>> const& listener) = 0;

    /// Whether a success ends the log with the time taken and a progress of 1.
    virtual bool shouldLogDuration() const { return isMemorable(); }

    /// The work itself. Any result but `success` and `aborted` is a failure.
    virtual QvResult run() = 0;
};
