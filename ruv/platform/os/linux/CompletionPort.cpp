/*
 * Queues completions under a lock and counts them in a semaphore, so that `wait` blocks on the
 * count and holds the lock only while it takes the front entry.
 */
#include "ruv/platform/os/linux/CompletionPort.h"

#include "ruv/platform/os/linux/DiskFile.h"

#include <cerrno>

namespace Qv::Platform {

CompletionPort::CompletionPort()
{
    sem_init(&unclaimed_, 0, 0);
}

CompletionPort::~CompletionPort()
{
    sem_destroy(&unclaimed_);
}

iCompletionPort::Completion CompletionPort::wait()
{
    // A signal handler can end sem_wait with EINTR. Without the retry, a wait that claimed nothing
    // would go on to pop a queue that may be empty.
    while (sem_wait(&unclaimed_) != 0 && errno == EINTR) {
    }
    ScopedLock const held(lock_);
    Completion const oldest = queue_.front();
    queue_.pop();
    return oldest;
}

void CompletionPort::postStop()
{
    post({.status = eStatus::stopped});
}

bool CompletionPort::attach(Ptr<iFile> file)
{
    auto const diskFile = dynamicCast<DiskFile>(file);
    return diskFile && diskFile->reportTo(this);
}

void CompletionPort::post(Completion const& completion)
{
    ScopedLock const held(lock_);
    queue_.push(completion);
    sem_post(&unclaimed_);
}

}  // namespace Qv::Platform
