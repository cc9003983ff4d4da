#pragma once

#include "ruv/misc/tasks/BasicThread.h"
#include "ruv/platform/base/Export.h"

#include <functional>
#include <memory>

namespace Qv {

/// A thread that sleeps until it is handed a job. Borrow one through `WorkerThreadPool`. Thread-safe.
class RUV_EXPORT WorkerThread final : public BasicThread {
public:
    using Job = std::function<void()>;

    WorkerThread();

    /// Waits for a running job, unless that job is the caller: then the thread ends when the job returns.
    ~WorkerThread() override;

    /// Has a copy of `job` run once, after any job that is running, and in place of any that hasn't started. `name` is
    /// not used: the thread stays "WorkerThread". A job that throws terminates the process.
    void begin(Job const& job, char const* name, iThread::ePriority priority);

    /// Lets go of the job, without waiting: one that is running finishes, and one that hasn't started never runs.
    void end();

    void threadFn() override;

private:
    class Mailbox;

    std::shared_ptr<Mailbox> const mailbox_;  // The thread holds it too, so that a job may outlive its worker.
};

}  // namespace Qv
