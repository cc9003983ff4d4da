/*
 * Checks the debugging aids that record values, number instances and log timings. Values assigned
 * to a `DebugValServer` turn up in `SampleManager`, listed by server with the newest first, until
 * the server is destroyed. Fetching the samples changes what is recorded next, so the order of
 * assignments and fetches matters in these tests.
 */
#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/diagnostics/DebugInstanceCounter.h"
#include "ruv/misc/diagnostics/DebugValServer.h"
#include "ruv/misc/diagnostics/ErrorLogLogger.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HeldClock.h"
#include "tests/support/Test.h"

#include <thread>

namespace {

// Fetching counts as reading: a value assigned again afterwards is recorded even if it is
// unchanged. `at` throws if the server has no samples.
std::vector<int> fetchValues(DebugValServer& server)
{
    std::vector<int> values;
    for (DebugSample const& sample : SampleManager::getSamples().at(&server))
        values.push_back(sample.value);
    return values;
}

TEST(SampleManager, RecordsChangesAfterTheFirstAndSkipsUnfetchedRepeats)
{
    support::HeldClock clock;
    {
        DebugValServer server("queued");
        // The 3 only sets the starting value, the first 5 is a change, the second repeats a sample
        // not yet fetched, and 7 is a change again. That leaves 7 and 5.
        for (int const value : {3, 5, 5, 7})
            server = value;
        EXPECT_EQ(fetchValues(server), (std::vector{7, 5}));

        clock.advance(40);
        // The same value as before, but its sample has been fetched, so the repeat gets an entry
        // of its own with the later time.
        server = 7;
        server = 8;
        EXPECT_EQ(fetchValues(server), (std::vector{8, 7, 7, 5}));
        auto const& history = SampleManager::getSamples().at(&server);
        EXPECT_EQ(history.front().msecs - history.back().msecs, 40);
    }
    EXPECT_TRUE(SampleManager::getSamples().empty());
}

TEST(SampleManager, KeepsTheNewestTwoThousand)
{
    DebugValServer server("busy");
    int value = 0;
    // The first round ends at 2500 and keeps 501 to 2500. Ten more changes move this window to 511
    // to 2510, so old samples also go when only a few are added.
    for (int const changes : {2500, 10}) {
        for (int i = 0; i < changes; ++i)
            server = ++value;
        auto const values = fetchValues(server);
        ASSERT_EQ(values.size(), 2000u);
        EXPECT_EQ(values.front(), value);
        EXPECT_EQ(values.back(), value - 1999);
    }
}

// The thread sanitizer reports two locks taken in both orders even when the threads happen to get through.
TEST(SampleManager, ServersComeChangeAndGoOnManyThreads)
{
    DebugValServer lasting("lasting");
    lasting = 0;
    auto const churn = [] {
        for (int i = 0; i < 300; ++i) {
            DebugValServer brief("brief");
            brief = 1;
            brief = 2;
        }
    };
    {
        // The block ends by joining both threads, so the counts below are taken when their servers
        // are gone. The 0 assigned before is no sample, which leaves the 300 changes.
        std::jthread const first(churn), second(churn);
        for (int value = 1; value <= 300; ++value) {
            lasting = value;
            SampleManager::getSamples();
        }
    }
    EXPECT_EQ(fetchValues(lasting).size(), 300u);
    EXPECT_EQ(SampleManager::getSamples().size(), 1u);
}

TEST(DebugInstanceCounter, KeepsANumberUntilRemovalAndNeverReusesIt)
{
    DebugInstanceCounter counter;
    int a = 0, b = 0;
    // Adding `a` a second time neither changes its number nor uses one up, so `b` has 2 and the
    // next new number is 3.
    for (int* object : {&a, &b, &a})
        counter.addInstance(object);
    EXPECT_EQ(counter.instanceNumber(&a), 1u);
    EXPECT_EQ(counter.instanceNumber(&b), 2u);

    counter.removeInstance(&a);
    // The largest unsigned value stands for an object without a number.
    EXPECT_EQ(counter.instanceNumber(&a), 4'294'967'295u);
    counter.addInstance(&a);
    EXPECT_EQ(counter.instanceNumber(&a), 3u);
}

// The setting is changed between two log calls, and the one in force at the first call decides for
// both. The two tests below expect opposite outcomes, so neither may inherit the logger's state
// from the other.
std::string timingsLoggedAsTheSettingGoes(int from, int to)
{
    support::CapturedLog log;
    GlobalConfig().setValue("log_timings", from);
    Qv::ErrorLogLogger::log("load", 1.256);
    GlobalConfig().setValue("log_timings", to);
    Qv::ErrorLogLogger::log("save", 2);
    return log.take();
}

TEST(ErrorLogLogger, StaysOnOnceOn)
{
    EXPECT_EQ(timingsLoggedAsTheSettingGoes(1, 0), "load : 1.26ms\nsave : 2.00ms\n");
}

TEST(ErrorLogLogger, StaysOffOnceOff)
{
    EXPECT_EQ(timingsLoggedAsTheSettingGoes(0, 1), "");
}

}  // namespace
