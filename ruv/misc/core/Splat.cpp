#include "ruv/misc/core/Splat.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/core/ExceptionCount.h"
#include "ruv/misc/diagnostics/ExitTime.h"
#include "ruv/platform/base/SplatCallbacks.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

constinit std::atomic<bool> splatBegun = false;

void printBanner(char const* message)
{
    std::array<char, kExitTimeSize> time;
    getExitTimeStr(time.data());
    std::printf("\n*********************************\nRUV_SPLAT: %s\n%s\n", message, time.data());
}

void tellListeners(char const* message) noexcept
{
    try {
        dazu_printf("RUV: %s\n", message);
        callSplatCallbacks(message);
    } catch (...) {
        // Nothing may keep the process alive now.
    }
}

}  // namespace

void ruv_splat(char const* message)
{
    if (exceptionInProgress() != 0)
        return;
    if (splatBegun.exchange(true))
        std::exit(EXIT_FAILURE);
    if (!message)
        message = "";

    // An abort flushes nothing, and a callback may crash before it is reached.
    printBanner(message);
    std::fflush(stdout);
    tellListeners(message);
    std::fflush(stdout);
    std::abort();
}

void pollForSplatInMainThreadContext() {}
