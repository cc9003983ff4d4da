#include "ruv/misc/diagnostics/Splat.h"

#include "ruv/misc/diagnostics/ExitTime.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/tasks/ExceptionCount.h"
#include "ruv/platform/base/SplatCallbacks.h"
#include "tests/support/Test.h"

#include <gmock/gmock.h>

#include <csignal>

namespace {

/// Death tests see only standard error, so this sends standard output there, buffered as in a log file.
void splatWith(std::function<void(char const*)> callback)
{
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    addSplatCallback(std::move(callback));
    Log("last line\n");
    ruv_splat("100%s broken");
}

std::string outputEndingIn(char const* ending)
{
    return std::string("^last line\n\n\\*{33}\nRUV_SPLAT: 100%s broken\nTime: [^\n]+ seconds\\)\n\n") + ending + '$';
}

TEST(SplatDeathTest, FlushesItsBannerAndAbortsEvenIfACallbackThrows)
{
    auto const logAndThrow = [](char const* message) {
        Log("told %s\n", message);
        throw 1;
    };
    EXPECT_EXIT(splatWith(logAndThrow), testing::KilledBySignal(SIGABRT), outputEndingIn("told 100%s broken\n"));
}

TEST(SplatDeathTest, TheBannerIsOutBeforeACallbackCanCrash)
{
    EXPECT_EXIT(splatWith([](char const*) { std::_Exit(3); }), testing::ExitedWithCode(3), outputEndingIn(""));
}

TEST(SplatDeathTest, ASecondSplatExitsWithoutABanner)
{
    EXPECT_EXIT(splatWith(ruv_splat), testing::ExitedWithCode(1), outputEndingIn(""));
}

TEST(SplatDeathTest, ReturnsSilentlyOnceAnExceptionIsBeingHandled)
{
    auto const splatDuringException = [] {
        countException();
        splatWith(nullptr);
        std::exit(0);
    };
    EXPECT_EXIT(splatDuringException(), testing::ExitedWithCode(0), "^last line\n$");
}

TEST(ExitTime, NamesTheLengthOfTheRun)
{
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
