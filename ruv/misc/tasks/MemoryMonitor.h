#pragma once

#include "ruv/misc/tasks/BasicThread.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/os/iSystemInfo.h"

/// A thread that has `OS().reclaimer()` reclaim memory at the interval of the global setting "memUsageCheckInterval":
/// 200 ms by default, and read once in the life of the process. Start and stop it on one thread at a time.
class RUV_EXPORT MemoryMonitor final : public BasicThread {
public:
    static constexpr int kShutdownOrder = 100;

    /// Runs until it is destroyed. Only the one that `start` makes is stopped by the shutdown.
    MemoryMonitor();
    ~MemoryMonitor() override;

    /// Starts the monitor unless it runs already. Gives the place where it is kept, which holds null after `shutdown`.
    static MemoryMonitor* const* start();

    /// Stops the monitor, if there is one, without waiting out the interval.
    static void shutdown(Shutdown::eExitType type);

    /// The system's figures, with 1 GiB of video memory, all available, where it knows of none.
    static void getMemInfo(iSystemInfo::MemoryInfo& info);

    // Two limits for the application's caches. They don't steer the reclaiming.

    /// The setting "reservedForOtherAppsMb" (512): at least 256, but no more than the machine has, nor than 32 GiB.
    unsigned reservedForOtherAppsMb() const noexcept { return reservedForOtherAppsMb_; }

    /// The setting "physicalMemPortion" (0.75), kept between 0.24 and 0.95.
    double physicalMemPortion() const noexcept { return physicalMemPortion_; }

    void threadFn() override;

private:
    static MemoryMonitor* instance_;

    unsigned const reservedForOtherAppsMb_;
    double const physicalMemPortion_;
};
