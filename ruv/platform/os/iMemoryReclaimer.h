#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

/// A pool or cache that holds memory which it could do without. It is called on any thread.
class RUV_EXPORT iReclaimable {
public:
    virtual ~iReclaimable() = default;

    /// Gives back all that it can.
    virtual void purge() = 0;

    /// Gives back what it hasn't needed lately. Called several times a second.
    virtual void limitUsage() = 0;

    /// Logs what it holds.
    virtual void reportUsage() = 0;
};

/// The registry of reclaimable memory: `OS().reclaimer()`. Thread-safe. It has no thread of its own: pools are called
/// on the caller's, one at a time, in the order in which they were registered.
class RUV_EXPORT iMemoryReclaimer : public iVirtual {
public:
    /// The pool stays its owner's, and must be unregistered before it dies. Registering it again changes nothing.
    virtual void registerPool(iReclaimable& pool) = 0;

    /// Waits for a round of calls under way on another thread, so don't hold a lock that a pool takes. The pool is
    /// never called afterwards. A pool that is being called may unregister itself or another.
    virtual void unregisterPool(iReclaimable& pool) = 0;

    /// Calls every pool's `limitUsage`.
    virtual void reclaim() = 0;

    /// Calls every pool's `purge`.
    virtual void purge() = 0;

    /// Calls every pool's `reportUsage`.
    virtual void reportUsage() = 0;
};
