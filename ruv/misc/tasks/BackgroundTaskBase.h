#pragma once

#include "ruv/misc/core/Identified.h"
#include "ruv/misc/notify/GenericNotifier.h"
#include "ruv/misc/tasks/detail/MadeOnDemand.h"
#include "ruv/misc/tasks/detail/TaskQueueLink.h"
#include "ruv/misc/tasks/iBackgroundTask.h"
#include "ruv/platform/base/Export.h"

/// All of a task but its work.
///
///     class RenderTask : public BackgroundTaskBase {
///         QvResult run() override
///         {
///             for (int frame = 0; frame < frames_; ++frame) {
///                 if (BackgroundTaskQueueBase::getCurrentTaskStatus() == eStatus::aborted)
///                     return QvResult::aborted;
///                 render(frame);
///                 getLog()->updateProgress((frame + 1.0) / frames_);
///             }
///             return QvResult::success;
///         }
///     };
///
/// What goes into the task's log reaches the task's listeners. The log may outlive the task, and the task its queue.
class RUV_EXPORT BackgroundTaskBase : public iBackgroundTask, public Identified {
public:
    BackgroundTaskBase();
    ~BackgroundTaskBase() override;

    QvResult execute() override;
    void abort() override;
    void waitForCompletion() const override;
    void setCompletionEvent() override;
    float getProgress() const override;
    WispenString<char> getID() const override { return idText_; }
    WispenString<wchar_t> getDescription() const override { return {}; }
    unsigned getImportance() const override { return importance_; }
    Qv::Ptr<iTaskLog> getLog() const override;
    unsigned getLifetime() const override { return lifetime_; }
    iBackgroundTaskQueue* getQueue() const override;
    void setQueue(iBackgroundTaskQueue* queue) override;
    eStatus getStatus() const override;
    void setStatus(eStatus status) override;
    Qv::Ptr<Qv::Guard> addListener(Qv::Ptr<iCallbackBase<int, Event>> const& listener) override;

    /// Sends the event with the task's present status and id in place of its own.
    void informListeners(Event event);

    /// The task's listener on its own log.
    int handleLogEvents(iTaskLog::Event const& event);

protected:
    /// Only before the task is queued.
    void setID(WispenString<char> const& id) { idText_ = id; }

    void setImportance(unsigned importance) { importance_ = importance; }
    void setLifetime(unsigned lifetime) { lifetime_ = lifetime; }

private:
    struct Completion;
    struct WatchedLog;

    bool hasListeners() const noexcept;
    void logDuration(double elapsedMs);

    WispenString<char> idText_;
    Qv::detail::TaskQueueLink queueLink_;
    std::atomic<unsigned> importance_ = kOrdinary;
    std::atomic<unsigned> lifetime_ = 0;
    std::atomic<bool> isComplete_ = false;

    // Most small tasks never need these, and each costs as much as all the rest.
    Qv::detail::MadeOnDemand<Completion> completion_;
    Qv::detail::MadeOnDemand<GenericNotifier<Event>> notifier_;
    Qv::detail::MadeOnDemand<WatchedLog> log_;  // Last, so that it stops calling before anything else dies.
};
