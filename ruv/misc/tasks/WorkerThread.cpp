#include "ruv/misc/tasks/WorkerThread.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

#include <utility>

namespace Qv {

/// Holds the latest job, which the thread shares while it runs it.
class WorkerThread::Mailbox {
public:
    /// Null only lets go of the job before.
    void post(std::shared_ptr<Job> job)
    {
        ScopedLock const held(lock_);
        job_.swap(job);  // The old one dies with the argument, outside the lock.
        unstarted_ = job_ != nullptr;
        if (unstarted_)
            changed_->set();
    }

    void close()
    {
        ScopedLock const held(lock_);
        closed_ = true;
        changed_->set();
    }

    /// Gives each job once. Null when the mailbox is closed.
    std::shared_ptr<Job> awaitJob()
    {
        for (;;) {
            changed_->wait(kWaitForever);
            ScopedLock const held(lock_);
            if (closed_)
                return nullptr;
            if (std::exchange(unstarted_, false))
                return job_;
        }
    }

private:
    Ptr<iThreadEvent> const changed_ =
        OS().threads().createEvent(iThreadEvent::eReset::automatic, iThreadEvent::eState::clear);
    CriticalSection lock_;
    std::shared_ptr<Job> job_;
    bool unstarted_ = false;
    bool closed_ = false;
};

WorkerThread::WorkerThread() : mailbox_(std::make_shared<Mailbox>())
{
    beginThread("WorkerThread", iThread::ePriority::highest);
}

WorkerThread::~WorkerThread()
{
    mailbox_->close();
    Ptr<iThread> const worker = thread();
    if (worker && worker->id() != currentThreadId())
        endThread();
}

void WorkerThread::begin(Job const& job, char const* /*name*/, iThread::ePriority priority)
{
    if (Ptr<iThread> const worker = thread())
        worker->setPriority(priority);
    mailbox_->post(job ? std::make_shared<Job>(job) : nullptr);
}

void WorkerThread::end()
{
    mailbox_->post(nullptr);
}

void WorkerThread::threadFn()
{
    std::shared_ptr<Mailbox> const mailbox = mailbox_;
    while (auto const job = mailbox->awaitJob())
        (*job)();
}

}  // namespace Qv
