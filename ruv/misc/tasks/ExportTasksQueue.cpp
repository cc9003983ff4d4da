#include "ruv/misc/tasks/ExportTasksQueue.h"

#include "ruv/misc/tasks/BackgroundTaskQueueManager.h"

ExportTasksQueue::ExportTasksQueue() : BackgroundTaskQueueBase("Export Tasks", Unmanaged())
{
    BackgroundTaskQueueManager::instance().manage(this);
}

ExportTasksQueue::~ExportTasksQueue()
{
    stopWorkers();
    BackgroundTaskQueueManager::instance().unmanage(this);
}
