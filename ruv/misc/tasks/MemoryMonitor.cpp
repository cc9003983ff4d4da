/*
 * Runs a lowest-priority thread that reclaims memory each time its wait times out, and reads two
 * cache limits from the configuration. `start` makes the single shared instance, whose constructor
 * registers `shutdown` and starts the thread; `shutdown` deletes it, and the destructor ends the
 * thread.
 */
#include "ruv/misc/tasks/MemoryMonitor.h"

#include "ruv/misc/config/ConfigLookups.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iMemoryReclaimer.h"
#include "ruv/platform/os/iShell.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::uint64_t kMiB = 1 << 20;
constexpr std::uint64_t kAssumedVideoMemory = 1024 * kMiB;

constexpr int kDefaultReservedMb = 512;
constexpr unsigned kMinReservedMb = 256;
constexpr std::uint64_t kMaxReservedMb = 32768;

constexpr double kDefaultPortion = 0.75;
constexpr double kMinPortion = 0.24;
constexpr double kMaxPortion = 0.95;

unsigned readReservedMb()
{
    auto const wanted = static_cast<unsigned>(config_int("reservedForOtherAppsMb", kDefaultReservedMb));
    auto const most = std::min(OS().systemInfo().memoryInfo().totalMemory / kMiB, kMaxReservedMb);
    // The lower bound is applied first, so the machine's own size wins over it: a setting of 100
    // gives 256 on a machine with 8 GiB, but 128 on one with 128 MiB.
    return std::min(std::max(wanted, kMinReservedMb), static_cast<unsigned>(most));
}

double readPortion()
{
    return std::clamp(config_double("physicalMemPortion", kDefaultPortion), kMinPortion, kMaxPortion);
}

std::uint32_t readIntervalMs()
{
    auto const settings = OS().shell().getSettings(iSettings::eType::global);
    return Qv::UIntFromString(settings->get("memUsageCheckInterval", "200", ""), 0);
}

}  // namespace

constinit MemoryMonitor* MemoryMonitor::instance_ = nullptr;

MemoryMonitor* const* MemoryMonitor::start()
{
    if (!instance_)
        instance_ = new MemoryMonitor;
    return &instance_;
}

void MemoryMonitor::shutdown(Shutdown::eExitType)
{
    // The pointer is cleared before the destructor runs, so a second call deletes null, which does
    // nothing.
    delete std::exchange(instance_, nullptr);
}

void MemoryMonitor::getMemInfo(iSystemInfo::MemoryInfo& info)
{
    info = OS().systemInfo().memoryInfo();
    if (info.totalVideoMemory == 0)
        info.totalVideoMemory = info.availableVideoMemory = kAssumedVideoMemory;
}

MemoryMonitor::MemoryMonitor() : reservedForOtherAppsMb_(readReservedMb()), physicalMemPortion_(readPortion())
{
    // Both limits are set by now, before the thread exists.
    Shutdown::addCallback(shutdown, kShutdownOrder);
    beginThread("MemoryMonitor", iThread::ePriority::lowest);
}

MemoryMonitor::~MemoryMonitor()
{
    // The thread has to end here: once the base's destructor runs, the object no longer has this
    // class's `threadFn`.
    endThread();
}

void MemoryMonitor::threadFn()
{
    static std::uint32_t const intervalMs = readIntervalMs();
    // The first reclaim comes after one full interval. Any result but a timeout ends the loop.
    while (wakeEvent().wait(intervalMs) == eWaitResult::timedOut)
        OS().reclaimer().reclaim();
}
