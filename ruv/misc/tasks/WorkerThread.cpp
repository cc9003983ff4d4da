#include "ruv/misc/tasks/WorkerThread.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

#include <utility>

namespace Qv {

WorkerThread::WorkerThread()
    : jobEvent_(OS().threads().createEvent(iThreadEvent::eReset::automatic, iThreadEvent::eState::clear))
{
    beginThread("WorkerThread", iThread::ePriority::highest);
}

WorkerThread::~WorkerThread()
{
    stopping_ = true;
    jobEvent_->set();
    endThread();
}

void WorkerThread::begin(Job const& job, char const* /*name*/, iThread::ePriority priority)
{
    if (Ptr<iThread> const worker = thread())
        worker->setPriority(priority);
    replaceJob(job ? std::make_shared<Job>(job) : nullptr);
    jobEvent_->set();
}

void WorkerThread::end()
{
    replaceJob(nullptr);
}

void WorkerThread::threadFn()
{
    for (jobEvent_->wait(kWaitForever); !stopping_; jobEvent_->wait(kWaitForever)) {
        if (auto const job = takeUnstartedJob())
            (*job)();
    }
}

void WorkerThread::replaceJob(std::shared_ptr<Job> job)
{
    ScopedLock const held(jobLock_);
    job_.swap(job);  // The old one dies with the argument, outside the lock.
    jobStarted_ = false;
}

std::shared_ptr<WorkerThread::Job> WorkerThread::takeUnstartedJob()
{
    ScopedLock const held(jobLock_);
    return std::exchange(jobStarted_, true) ? nullptr : job_;
}

}  // namespace Qv
