/*
 * Keeps one list of bare queue pointers for the process and answers questions by calling the
 * queues under its own lock. A queue must therefore be taken out before it dies. Queue locks are
 * taken inside this one, so a caller mustn't already hold a queue's lock.
 */
#include "ruv/misc/tasks/BackgroundTaskQueueManager.h"

#include <algorithm>

BackgroundTaskQueueManager& BackgroundTaskQueueManager::instance()
{
    // Never destroyed, so that queues with static lifetime can still unregister while the process
    // exits.
    static NoDestructor<BackgroundTaskQueueManager> manager;
    return *manager;
}

void BackgroundTaskQueueManager::manage(iBackgroundTaskQueue* queue)
{
    ScopedLock const held(lock_);
    queues_.push_back(queue);
}

void BackgroundTaskQueueManager::unmanage(iBackgroundTaskQueue* queue)
{
    ScopedLock const held(lock_);
    if (auto const place = std::find(queues_.begin(), queues_.end(), queue); place != queues_.end())
        queues_.erase(place);
}

WispenVector<iBackgroundTaskQueue*> BackgroundTaskQueueManager::getQueues(unsigned capabilities) const
{
    WispenVector<iBackgroundTaskQueue*> matching;
    ScopedLock const held(lock_);
    for (iBackgroundTaskQueue* const queue : queues_) {
        // One shared bit is enough: capabilities 5 match a request for 4. A request for 0 matches
        // nothing, which makes `empty(0)` true.
        if (queue->getCaps() & capabilities)
            matching.push_back(queue);
    }
    return matching;
}

bool BackgroundTaskQueueManager::empty(unsigned capabilities) const
{
    ScopedLock const held(lock_);
    // `getQueues` re-enters the lock, which stays held so that no queue can unregister before it
    // is asked.
    auto const queues = getQueues(capabilities);
    return std::all_of(queues.begin(), queues.end(), [](iBackgroundTaskQueue const* queue) { return queue->empty(); });
}

bool BackgroundTaskQueueManager::holds(iBackgroundTask const& task) const
{
    std::vector<Qv::Ptr<iBackgroundTask>> listed;  // Released after the lock: a task's destructor may use the queues.
    ScopedLock const held(lock_);
    for (iBackgroundTaskQueue const* const queue : queues_) {
        for (Qv::Ptr<iBackgroundTask> const& each : queue->getQueuedTasks())
            listed.push_back(each);
    }
    return std::any_of(listed.begin(), listed.end(), [&](auto const& each) { return each.get() == &task; });
}
