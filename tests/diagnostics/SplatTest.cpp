/*
 * Checks the fatal error path: a splat logs its banner, calls the registered callback and aborts.
 * Related helpers are covered too, namely the milder `qa_splat`, the error box and the text for
 * the length of a run. The splats run in death-test children, whose whole output is compared.
 */
#include "ruv/misc/core/Splat.h"

#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/core/ExceptionCount.h"
#include "ruv/misc/diagnostics/ExitTime.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/diagnostics/QaSplat.h"
#include "ruv/misc/diagnostics/ShowError.h"
#include "ruv/platform/base/SplatCallbacks.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/iFileManager.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ChildOutput.h"
#include "tests/support/Test.h"

#include <gmock/gmock.h>

#include <csignal>

namespace {

void splatWith(std::function<void(char const*)> callback)
{
    support::showLogToDeathTest();
    addSplatCallback(std::move(callback));
    Log("last line\n");
    // The "%s" shows that the message is never used as a format.
    ruv_splat("100%s broken");
}

// The pattern is anchored at both ends, so a second banner or any other extra output fails the
// test.
std::string outputEndingIn(char const* ending)
{
    return std::string("^last line\n\n\\*{33}\nRUV_SPLAT: 100%s broken\nTime: [^\n]+ seconds\\)\n\n") + ending + '$';
}

TEST(SplatDeathTest, FlushesItsBannerAndAbortsEvenIfACallbackThrows)
{
    // `abort` does not flush stdio, so the line logged here only appears if the splat flushes
    // again after the callback. The exception must not replace the abort.
    auto const logAndThrow = [](char const* message) {
        Log("told %s\n", message);
        throw 1;
    };
    EXPECT_EXIT(splatWith(logAndThrow), testing::KilledBySignal(SIGABRT), outputEndingIn("told 100%s broken\n"));
}

TEST(SplatDeathTest, TheBannerIsOutBeforeACallbackCanCrash)
{
    // `_Exit` drops whatever is still buffered, so the banner has to be flushed before the
    // callback starts.
    EXPECT_EXIT(splatWith([](char const*) { std::_Exit(3); }), testing::ExitedWithCode(3), outputEndingIn(""));
}

TEST(SplatDeathTest, ASecondSplatExitsWithoutABanner)
{
    // The callback is `ruv_splat` itself, which would call itself without end if a nested splat
    // started over.
    EXPECT_EXIT(splatWith(ruv_splat), testing::ExitedWithCode(1), outputEndingIn(""));
}

TEST(SplatDeathTest, ReturnsSilentlyOnceAnExceptionIsBeingHandled)
{
    auto const splatDuringException = [] {
        // Once an exception is counted, the splat returns without a banner and without calling the
        // empty callback, and so the `exit` below is reached.
        countException();
        splatWith(nullptr);
        std::exit(0);
    };
    EXPECT_EXIT(splatDuringException(), testing::ExitedWithCode(0), "^last line\n$");
}

TEST(SplatDeathTest, AQaSplatOnlyLogsTheStackUnlessItIsSwitchedOn)
{
    {
        support::CapturedLog log;
        qa_splat("odd", 0);
        // At least one line of the stack has to stand between the heading and the closing row of
        // 23 dashes.
        EXPECT_THAT(log.take(), testing::MatchesRegex("---- odd -------\n(.+\n)+-{23}\n"));
    }
    auto const switchOnAndSplat = [] {
        support::showLogToDeathTest();
        GlobalConfig().setValue("QA Splat", true);
        qa_splat("odd", 0);
    };
    EXPECT_EXIT(switchOnAndSplat(), testing::KilledBySignal(SIGABRT), "RUV_SPLAT: odd\n");
}

TEST(ShowError, ShowsABoxUnderTheProductsNameOnlyWhenAsked)
{
    testing::internal::CaptureStderr();
    showError("hidden", false);
    showError("disk full", true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string(toUTF8(OS().files().getProductName()).view()) + ": disk full\n");
}

TEST(ExitTime, NamesTheLengthOfTheRun)
{
    // Whole units only: 119 seconds are 1 minute, and 7199 are 1 hour and 59 minutes, with the
    // other 59 seconds dropped. Minutes and hours take the plural from 2 on, so 3600 gives "0
    // minute", while seconds have it even for 1.
    for (auto const& [seconds, duration] : {std::pair{1, "1 seconds"},
                                            {59, "59 seconds"},
                                            {60, "1 minute"},
                                            {119, "1 minute"},
                                            {120, "2 minutes"},
                                            {3600, "1 hour, 0 minute"},
                                            {3720, "1 hour, 2 minutes"},
                                            {7199, "1 hour, 59 minutes"},
                                            {7260, "2 hours, 1 minute"}}) {
        char line[kExitTimeSize];
        getExitTimeStr(line, seconds);
        EXPECT_THAT(line, testing::MatchesRegex(std::string(R"(Time: ... ... .. ..:..:.. [0-9]{4}  \(Session : )") +
                                                duration + "\\)\n"));
    }
}

}  // namespace
