#pragma once

#include "ruv/misc/tasks/BackgroundTaskQueueBase.h"
#include "ruv/platform/base/Export.h"

/// The process's queue for the work that the user interface hands off: two tasks at a time.
class RUV_EXPORT UIBackgroundTasksQueue : public BackgroundTaskQueueBase {
public:
    /// After the other task queues, whose last tasks may still use this one.
    static constexpr unsigned kShutdownOrder = 301;

    /// Never hold it by a `Qv::Ptr`, and don't call this once the shutdown callbacks of `kShutdownOrder` have run.
    static UIBackgroundTasksQueue* instance();

    UIBackgroundTasksQueue();
    ~UIBackgroundTasksQueue() override;

    unsigned getCaps() const override { return kKeepsCompletedTasks; }
    unsigned getNumThreads() const override { return 2; }
    iThread::ePriority getThreadPriority() const override { return iThread::ePriority::aboveNormal; }
    unsigned getShutdownPriority() const override { return kShutdownOrder; }

    /// Runs all that waits, and deletes the queue.
    void shutdown(Shutdown::eExitType type) override;
};
