#pragma once

#include "ruv/misc/tasks/BackgroundTaskQueueBase.h"
#include "ruv/platform/base/Export.h"

/// A queue for exports, which run strictly one after the other. The application makes and owns it.
class RUV_EXPORT ExportTasksQueue : public BackgroundTaskQueueBase {
public:
    ExportTasksQueue();
    ~ExportTasksQueue() override;

    unsigned getCaps() const override { return kKeepsCompletedTasks; }
    unsigned getNumThreads() const override { return 1; }
    iThread::ePriority getThreadPriority() const override { return iThread::ePriority::normal; }
};
