#include "ruv/misc/tasks/UIBackgroundTasksQueue.h"

UIBackgroundTasksQueue* UIBackgroundTasksQueue::instance()
{
    static auto* const queue = new UIBackgroundTasksQueue;
    return queue;
}

UIBackgroundTasksQueue::UIBackgroundTasksQueue() : BackgroundTaskQueueBase("UI Tasks") {}

UIBackgroundTasksQueue::~UIBackgroundTasksQueue()
{
    stopWorkers();
}

void UIBackgroundTasksQueue::shutdown(Shutdown::eExitType)
{
    delete this;
}
