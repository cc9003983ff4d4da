#pragma once

#include "ruv/misc/tasks/iBackgroundTaskQueue.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"

/// The register of all task queues. Any thread may use it, at any time.
///
/// It holds no queue alive, and it asks queues for their capabilities under its lock. A queue is registered from within
/// its base's constructor to within its base's destructor, so one that is being made or destroyed may answer as its
/// base.
class BackgroundTaskQueueManager {
public:
    static BackgroundTaskQueueManager& instance();

    void manage(iBackgroundTaskQueue* queue);

    /// Undoes the earliest `manage` of the queue, if there was one.
    void unmanage(iBackgroundTaskQueue* queue);

    /// The queues that have any of the capabilities, in the order of registration.
    [[nodiscard]] WispenVector<iBackgroundTaskQueue*> getQueues(unsigned capabilities) const;

    /// Whether all of those are idle.
    bool empty(unsigned capabilities) const;

private:
    friend class NoDestructor<BackgroundTaskQueueManager>;

    BackgroundTaskQueueManager() = default;

    std::vector<iBackgroundTaskQueue*> queues_;
    mutable CriticalSection lock_{"task queues"};
};
