#pragma once

#include "ruv/misc/tasks/detail/BriefLock.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iThread.h"

#include <vector>

namespace Qv::detail {

/// The threads that have been told to end, for any threads to wait for, even they themselves.
///
/// An outsider waits for them all. One of them waits neither for itself nor for another that is waiting too, so they
/// can't wait for each other.
class RUV_EXPORT LeavingWorkers {
public:
    /// The lock guards this object, and must outlive it.
    explicit LeavingWorkers(BriefLock& lock) : lock_(lock) {}

    // Under the lock.
    void add(std::vector<Ptr<iThread>> const& threads);
    bool anyToJoin() const { return static_cast<bool>(nextToJoin()); }

    /// Waits until there is none that the calling thread has to wait for. The lock must not be held.
    void join();

private:
    struct Worker {
        Ptr<iThread> thread;
        bool isJoining = false;
    };

    Ptr<iThread> nextToJoin() const;
    Ptr<iThread> moveOnFrom(Ptr<iThread> const& ended);

    BriefLock& lock_;
    std::vector<Worker> workers_;
};

}  // namespace Qv::detail
