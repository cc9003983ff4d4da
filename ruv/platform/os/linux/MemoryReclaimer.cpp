/*
 * Passes each request to the registered pools, in order of registration. The pools aren't owned,
 * so each must unregister before it is destroyed. The lock is held for the whole round, which
 * makes another thread's `unregisterPool` wait until no pool is being called.
 */
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iMemoryReclaimer.h"

#include <algorithm>
#include <vector>

namespace {

class MemoryReclaimer final : public iMemoryReclaimer {
public:
    void registerPool(iReclaimable& pool) override
    {
        ScopedLock const held(lock_);
        // A second entry would have the pool called twice a round.
        if (!isRegistered(&pool))
            pools_.push_back(&pool);
    }

    void unregisterPool(iReclaimable& pool) override
    {
        ScopedLock const held(lock_);
        std::erase(pools_, &pool);
    }

    void reclaim() override { callEachPool(&iReclaimable::limitUsage); }
    void purge() override { callEachPool(&iReclaimable::purge); }
    void reportUsage() override { callEachPool(&iReclaimable::reportUsage); }

private:
    bool isRegistered(iReclaimable* pool) const
    {
        return std::find(pools_.begin(), pools_.end(), pool) != pools_.end();
    }

    void callEachPool(void (iReclaimable::*operation)())
    {
        ScopedLock const held(lock_);
        std::vector<iReclaimable*> const round = pools_;  // A pool may change the list.
        for (iReclaimable* const pool : round) {
            // If A unregisters B during the round, B is skipped; a pool added meanwhile waits for
            // the next round.
            if (isRegistered(pool))
                (pool->*operation)();
        }
    }

    CriticalSection lock_;
    std::vector<iReclaimable*> pools_;
};

}  // namespace

iMemoryReclaimer& Qv::Platform::nativeMemoryReclaimer()
{
    static NoDestructor<MemoryReclaimer> reclaimer;
    return *reclaimer;
}
