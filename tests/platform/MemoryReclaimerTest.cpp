/*
 * Registers small recording pools with the shared reclaimer and checks which of their operations
 * run, and how registration behaves while a reclaim is going on.
 */
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iMemoryReclaimer.h"

#include "tests/support/Blocking.h"
#include "tests/support/Test.h"

#include <atomic>
#include <string>

namespace {

// The reclaimer is given a reference to this object, so the pool unregisters itself before its
// strings are destroyed.
struct Pool : iReclaimable {
    Pool() { OS().reclaimer().registerPool(*this); }
    ~Pool() override { OS().reclaimer().unregisterPool(*this); }

    void purge() override { calls += "purge "; }
    void reportUsage() override { calls += "report "; }

    void limitUsage() override
    {
        calls += "limit ";
        whileLimiting();
    }

    std::string calls;
    std::function<void()> whileLimiting = [] {};
};

TEST(MemoryReclaimer, ReachesEachOperationByItsOwnCall)
{
    Pool pool;
    // The constructor has registered the pool already. Each operation is still expected once, so a
    // duplicate must not count twice.
    OS().reclaimer().registerPool(pool);
    OS().reclaimer().reclaim();
    OS().reclaimer().purge();
    OS().reclaimer().reportUsage();
    EXPECT_EQ(pool.calls, "limit purge report ");
}

TEST(MemoryReclaimer, APoolMayUnregisterItselfAndOthers)
{
    Pool first, second, third;
    // The first pool drops the second before its turn, so "second" records nothing, while "third"
    // is reached in both rounds.
    first.whileLimiting = [&] {
        OS().reclaimer().unregisterPool(first);
        OS().reclaimer().unregisterPool(second);
    };
    OS().reclaimer().reclaim();
    OS().reclaimer().reclaim();
    EXPECT_EQ(first.calls, "limit ");
    EXPECT_EQ(second.calls, "");
    EXPECT_EQ(third.calls, "limit limit ");
}

TEST(MemoryReclaimer, UnregisteringWaitsForAReclaimUnderWay)
{
    Pool pool;
    std::atomic<bool> unregistered = false;
    std::thread other;
    pool.whileLimiting = [&] {
        other = support::startBlocked([&] {
            OS().reclaimer().unregisterPool(pool);
            unregistered = true;
        });
        EXPECT_FALSE(unregistered);
    };
    OS().reclaimer().reclaim();
    // Joining inside the callback would deadlock, as the other thread can't finish until the
    // reclaim does.
    other.join();
    EXPECT_TRUE(unregistered);
}

}  // namespace
