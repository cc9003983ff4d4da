#include "ruv/misc/tasks/UIBackgroundTasksQueue.h"

#include "ruv/misc/tasks/BackgroundTaskQueueManager.h"

UIBackgroundTasksQueue* UIBackgroundTasksQueue::instance()
{
    static auto* const queue = new UIBackgroundTasksQueue;
    return queue;
}

UIBackgroundTasksQueue::UIBackgroundTasksQueue() : BackgroundTaskQueueBase("UI Tasks", Unmanaged())
{
    BackgroundTaskQueueManager::instance().manage(this);
}

UIBackgroundTasksQueue::~UIBackgroundTasksQueue()
{
    stopWorkers();
    BackgroundTaskQueueManager::instance().unmanage(this);
}

void UIBackgroundTasksQueue::shutdown(Shutdown::eExitType)
{
    delete this;
}
