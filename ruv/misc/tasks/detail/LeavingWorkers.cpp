#include "ruv/misc/tasks/detail/LeavingWorkers.h"

#include <algorithm>

namespace Qv::detail {
namespace {

bool isCalling(iThread const& thread)
{
    return thread.id() == currentThreadId();
}

}  // namespace

void LeavingWorkers::add(std::vector<Ptr<iThread>> const& threads)
{
    for (Ptr<iThread> const& thread : threads)
        workers_.push_back({thread});
}

void LeavingWorkers::join()
{
    for (Ptr<iThread> thread = moveOnFrom(nullptr); thread; thread = moveOnFrom(thread))
        thread->wait(kWaitForever);
}

Ptr<iThread> LeavingWorkers::nextToJoin() const
{
    bool const callerIsOne =
        std::any_of(workers_.begin(), workers_.end(), [](Worker const& worker) { return isCalling(*worker.thread); });
    for (Worker const& worker : workers_) {
        if (!isCalling(*worker.thread) && !(callerIsOne && worker.isJoining))
            return worker.thread;
    }
    return nullptr;
}

/// Forgets a thread that has ended, and gives the next to wait for, if any.
Ptr<iThread> LeavingWorkers::moveOnFrom(Ptr<iThread> const& ended)
{
    ScopedLock const held(lock_);
    std::erase_if(workers_, [&](Worker const& worker) { return worker.thread == ended; });
    Ptr<iThread> next = nextToJoin();
    for (Worker& worker : workers_) {
        if (isCalling(*worker.thread))
            worker.isJoining = static_cast<bool>(next);
    }
    return next;
}

}  // namespace Qv::detail
