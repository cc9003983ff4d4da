#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iDebugServices.h"

#include "tests/support/Test.h"

#include <cerrno>
#include <cstdio>

namespace {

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
