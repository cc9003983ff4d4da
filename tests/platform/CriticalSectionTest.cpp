#include "ruv/platform/base/CriticalSection.h"

#include "tests/support/Test.h"

#include <thread>

// These tests drive the locks by hand: entered again by their holder, or left by another thread, which the analysis
// doesn't model.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wthread-safety-analysis"
#endif

namespace {

TEST(CriticalSection, NamesItsHolderUntilTheOutermostLeave)
{
    CriticalSection lock;
    {
        ScopedLock const outer(lock);
        {
            ScopedLock const inner(lock);
        }
        EXPECT_EQ(lock.owner(), Qv::currentThreadId());
        std::thread([&] { EXPECT_NE(lock.owner(), Qv::currentThreadId()); }).join();
    }
    EXPECT_EQ(lock.owner(), CriticalSection::kNoOwner);
}

TEST(CriticalSection, KeepsOtherThreadsOut)
{
    constexpr int kRounds = 20'000;
    CriticalSection lock;
    int total = 0;
    auto const count = [&] {
        for (int i = 0; i < kRounds; ++i) {
            ScopedLock const held(lock);
            ++total;
        }
    };
    std::thread other(count);
    count();
    other.join();
    EXPECT_EQ(total, 2 * kRounds);
}

}  // namespace
