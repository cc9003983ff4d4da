#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iDebugServices.h"

#include "tests/support/Test.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

namespace {

// No table of dynamic symbols names this function: only the executable's own symbol table does. This file is built
// with line tables, so the frame has its source line too.
[[gnu::noinline]] StdVector<WispenString<char>> stackOfAnUnexportedFunction()
{
    auto stack = OS().debug().callStack();
    asm volatile("" ::: "memory");  // Keeps the call from becoming a jump.
    return stack;
}

TEST(DebugServices, NamesEachFramesFunctionAndSourceLineAfterItsAddress)
{
    auto const stack = stackOfAnUnexportedFunction();
    auto const frame =
        std::ranges::find_if(stack, [](auto const& line) { return line.contains("stackOfAnUnexportedFunction"); });
    ASSERT_NE(frame, stack.end()) << testing::PrintToString(stack);
    EXPECT_THAT(std::string(frame->c_str()), testing::MatchesRegex(".*platform_tests\\+0x[0-9a-f]+: .*"
                                                                   "stackOfAnUnexportedFunction.* \\(.*"
                                                                   "DebugServicesTest\\.cpp:[0-9]+\\)"));
}

TEST(DebugServices, WritesTextAsItStandsAndInOrderWithStdio)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::printf("first, ");
    OS().debug().writeToLog("100%s");
    OS().debug().writeToLog({});
    OS().debug().writeToConsole("console");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "console");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "first, 100%s");
}

TEST(DebugServices, DescribesTheLatestFailure)
{
    errno = ENOSPC;
    EXPECT_EQ(OS().debug().lastErrorText(), "No space left on device");
}

}  // namespace
