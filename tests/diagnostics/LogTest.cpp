/*
 * Checks how log lines are formatted, counted when repeated, and flushed, mostly through a
 * `CapturedLog` in place of the console. Repeats are held back as a count, which is written only
 * when a different line follows.
 */
#include "ruv/misc/diagnostics/Log.h"

#include "tests/support/CapturedLog.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"

#include <sstream>
#include <thread>
#include <vector>

namespace {

TEST(Log, CountsRepeatsUntilAnotherLineComes)
{
    support::CapturedLog log;
    SetLogFilter("no match");
    Log("A%d\n", 1);
    LogBoth("A1\n");
    // `LogString` writes its text at once and stays out of the counting. The other three A1 make
    // up the count of 3, which the empty line does not interrupt.
    LogString("A1\n");
    Log("%s", "");
    Log("A1\n");
    EXPECT_EQ(log.take(), "A1\nA1\n");
    Log("B\n");
    Log("A1\n");
    EXPECT_EQ(log.take(), "(repeated 3 times)\nB\nA1\n");
}

TEST(Log, WideLinesAreWrittenAsUtf8AndCountedApart)
{
    support::CapturedLog log;
    Log("%ls\n", L"\u20ac");
    Log(L"%ls\n", L"\u20ac");
    Log(L"%s\n", "\u20ac");
    // Written as it stands, not used as a format. It also leaves the count of the wide lines open,
    // so "(repeated 2 times)" follows only when 1.5 arrives.
    LogStringW(L"%d\n");
    Log(L"%.1f\n", 1.5);
    EXPECT_EQ(log.text(), "\u20ac\n\u20ac\n%d\n(repeated 2 times)\n1.5\n");
}

TEST(Log, DropsALineThatDoesNotFit)
{
    support::CapturedLog log;
    // The longest line that fits has 2047 characters. It is written once by each `Log`, while the
    // longer ones vanish entirely instead of being cut.
    for (int const length : {2048, 2047, 100'000}) {
        Log("%*s", length, "");
        Log(L"%*s", length, "");
    }
    EXPECT_EQ(log.text(), std::string(2 * 2047, ' '));
}

TEST(Log, ARepeatedLineAllocatesNothing)
{
    support::CapturedLog log;
    // Lets both kinds of line do their first-time work before allocations are watched.
    Log("again\n");
    Log(L"again\n");
    support::FailingAllocator const allocator;
    LogBoth("again\n");
    Log(L"again\n");
    EXPECT_EQ(allocator.requests(), 0u);
}

TEST(Log, NoLineIsLostAmongThreads)
{
    constexpr int kThreads = 4;
    constexpr int kLinesEach = 2000;
    support::CapturedLog log;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([thread] {
            for (int line = 0; line < kLinesEach; ++line)
                LogBoth("thread %d\n", thread);
        });
    }
    // Joins the threads; the line after it then brings out a count still held back.
    threads.clear();
    Log("end\n");

    int lines = 0;
    std::istringstream text(log.text());
    for (std::string line; std::getline(text, line) && line != "end";) {
        int occurrences = 0;
        // The first occurrence was already written as a line, so "(repeated 5 times)" adds only 4.
        lines += std::sscanf(line.c_str(), "(repeated %d times)", &occurrences) == 1 ? occurrences - 1 : 1;
    }
    EXPECT_EQ(lines, kThreads * kLinesEach);
}

TEST(LogDeathTest, SynchronousLinesSurviveASuddenEnd)
{
    auto const file = support::scratchFolder() / "synchronous.log";
    auto const logAndVanish = [&] {
        ASSERT_TRUE(std::freopen(file.c_str(), "w", stdout));
        Log("kept\n");
        setSynchronousLogging(true);
        Log("kept\n");
        LogStringW(L"still in the buffer\n");
        // Ends without flushing stdio, so the file holds only what was flushed before. The second
        // "kept" is a repeat and adds no text.
        std::_Exit(0);
    };
    EXPECT_EXIT(logAndVanish(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(std::filesystem::file_size(file), std::strlen("kept\n"));
}

}  // namespace
