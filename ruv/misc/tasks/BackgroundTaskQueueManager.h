#pragma once

#include "ruv/misc/tasks/iBackgroundTaskQueue.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"

/// The register of all task queues. Any thread may use it.
///
/// It holds no queue alive, and it calls the queues' virtual functions under its lock. The library's own queues are
/// registered only while they are whole, and so may come and go at any time. A subclass that leaves the registering to
/// its base is listed while it is half made or half destroyed, and no other thread may ask the manager then: see
/// `BackgroundTaskQueueBase::Unmanaged`.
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

    /// Whether any registered queue, whatever its capabilities, has the task waiting or running.
    bool holds(iBackgroundTask const& task) const;

private:
    friend class NoDestructor<BackgroundTaskQueueManager>;

    BackgroundTaskQueueManager() = default;

    std::vector<iBackgroundTaskQueue*> queues_;
    mutable CriticalSection lock_{"task queues"};
};
