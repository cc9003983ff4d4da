/*
 * Words the length of the run for an exit message. `except_init` stores a reading of the processor
 * clock, and `getExitTimeStr` subtracts it from the present one and formats the rest in fixed
 * arrays.
 */
#include "ruv/misc/diagnostics/ExitTime.h"

#include "ruv/misc/tasks/CalendarTime.h"
#include "ruv/misc/tasks/ServiceLock.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr std::clock_t kStartOfProcess = 0;

// Zero also means that no start has been stored; subtracting it leaves the processor time of the
// whole process.
constinit std::atomic<std::clock_t> startClock = kStartOfProcess;

char const* pluralEnding(int count)
{
    return count > 1 ? "s" : "";
}

// Drops what is smaller than a minute once there is one: 125 seconds give "2 minutes", and 3725
// give "1 hour, 2 minutes".
std::array<char, 40> durationText(int seconds)
{
    int const hours = seconds / kSecondsPerHour;
    int const minutes = seconds % kSecondsPerHour / kSecondsPerMinute;

    std::array<char, 40> text;
    if (hours > 0)
        std::snprintf(text.data(), text.size(), "%d hour%s, %d minute%s", hours, pluralEnding(hours), minutes,
                      pluralEnding(minutes));
    else if (minutes > 0)
        std::snprintf(text.data(), text.size(), "%d minute%s", minutes, pluralEnding(minutes));
    else
        std::snprintf(text.data(), text.size(), "%d seconds", seconds);
    return text;
}

/// The form of `asctime`, with a space for its line feed.
auto timeNowText()
{
    auto text = localTimeText(std::time(nullptr));
    std::ranges::replace(text, '\n', ' ');
    return text;
}

}  // namespace

int except_init()
{
    if (startClock != kStartOfProcess)
        return 0;
    service_disable();
    // Tested again under the lock, because another thread may have stored its reading since the
    // first test.
    if (startClock == kStartOfProcess)
        startClock = std::clock();
    service_enable();
    return 0;
}

void getExitTimeStr(char* out)
{
    getExitTimeStr(out, static_cast<int>((std::clock() - startClock) / CLOCKS_PER_SEC));
}

void getExitTimeStr(char* out, int seconds)
{
    std::snprintf(out, kExitTimeSize, "Time: %s (Session : %s)\n", timeNowText().data(), durationText(seconds).data());
}
