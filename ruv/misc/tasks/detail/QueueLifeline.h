#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/misc/tasks/detail/BriefLock.h"

#include <atomic>

namespace Qv::detail {

/// The part of a queue's owner that lives on for as long as a worker or an item may still ask after it.
struct QueueLifeline : InternalRefCount {
    /// The count, the lock and the flag each have a cache line, since all workers use them for every item.
    static constexpr std::size_t kCacheLineSize = 64;

    alignas(kCacheLineSize) BriefLock lock{"queue"};

    /// Cleared under the lock, so whoever holds that and reads true may use the owner until they let go. A worker needs
    /// no lock: the owner waits for all but the one on which it is destroyed.
    alignas(kCacheLineSize) std::atomic<bool> ownerIsAlive = true;
};

}  // namespace Qv::detail
