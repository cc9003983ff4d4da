#include "ruv/misc/core/ExceptionShutdown.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/os/ThreadEnding.h"

#include <atomic>
#include <cstdlib>

namespace {

constexpr int kMaxShutdownRuns = 9;

constinit std::atomic<int> crashFlag = 0;
constinit std::atomic<bool> shutdownBegun = false;

void runShutdownCallbacks()
{
    for (int run = 0; run < kMaxShutdownRuns; ++run) {
        try {
            Shutdown::executeCallbacks(Shutdown::eExitType::abnormal);
            return;
        } catch (...) {
            Qv::rethrowIfThreadIsEnding();
        }
    }
}

}  // namespace

void postExceptionShutdown()
{
    if (shutdownBegun.exchange(true))
        return;
    try {
        dazu_printf("about to set crash flag and exit\n");
        set_crash_flag(1);
        runShutdownCallbacks();
    } catch (...) {
        // A callback may end this thread, which would leave a half shut down process running.
        std::exit(EXIT_FAILURE);
    }
    std::exit(EXIT_FAILURE);
}

int get_crash_flag() noexcept
{
    return crashFlag;
}

void set_crash_flag(int flag) noexcept
{
    crashFlag = flag;
}
