#pragma once

#include "ruv/misc/core/WispenVector.h"
#include "ruv/misc/tasks/iBackgroundTask.h"
#include "ruv/platform/base/Export.h"

#include <functional>

/// What an onlooker sees of a task queue. Any thread may use it. See `BackgroundTaskQueueBase`.
class RUV_EXPORT iBackgroundTaskQueue : public virtual iObject {
public:
    /// Bits of `getCaps()`. The others are the application's.
    enum eCapability : unsigned {
        kKeepsCompletedTasks = 1,
    };

    struct Event {
        enum class eType : std::uint32_t {
            queued = 10,    ///< On the queuing thread. A worker that is already awake may have taken the task by then.
            finished = 11,  ///< On the worker. The task still counts as running, and reads its final status.
            removed = 12,   ///< On the aborting thread, for a task that never ran.
        };

        Qv::Ptr<iBackgroundTask> task;
        eType type = eType::queued;
    };

    struct CompletedTask {
        Qv::Ptr<iTaskLog> log;
        WispenString<wchar_t> description;
        WispenString<char> id;
        double time = 0;  ///< By `msecsNow()`.
        iBackgroundTask::eStatus status = iBackgroundTask::eStatus::none;
    };

    virtual unsigned getCaps() const { return 0; }

    /// Whether no task waits and none runs.
    virtual bool empty() const = 0;

    /// The running tasks by address, and then the waiting ones in their order.
    [[nodiscard]] virtual WispenVector<Qv::Ptr<iBackgroundTask>> getQueuedTasks() const = 0;

    /// The first of `getQueuedTasks()` that has the id, or null.
    [[nodiscard]] virtual Qv::Ptr<iBackgroundTask> findQueuedTask(WispenString<char> const& id) const = 0;

    /// With `kKeepsCompletedTasks`, the memorable tasks that have run, the oldest first.
    [[nodiscard]] virtual std::vector<CompletedTask> getCompletedTasks() const = 0;
    virtual void clearCompletedTasks() = 0;

    [[nodiscard]] virtual Qv::Ptr<Qv::Guard> addListener(Qv::Ptr<iCallbackBase<int, Event>> const& listener) = 0;

    [[nodiscard]] virtual Qv::Ptr<Qv::Guard> addListener(std::function<int(Event const&)> const& listener)
    {
        return addListener(Qv::Ptr<iCallbackBase<int, Event>>(new FunctionCallback<Event>(listener)));
    }
};
