#include "ruv/misc/commands/HeldKeys.h"
#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/tasks/CalendarTime.h"
#include "ruv/misc/tasks/CoProcess.h"
#include "ruv/misc/tasks/MemoryMonitor.h"
#include "ruv/misc/tasks/SystemWatchdog.h"
#include "ruv/platform/os/iMemoryReclaimer.h"
#include "ruv/platform/os/iUserInterface.h"
#include "tests/support/Signal.h"
#include "tests/support/Test.h"

#include <set>

namespace {

constexpr std::uint32_t kMoreThanAHeartbeatMs = 700;

void shutDown()
{
    Shutdown::executeCallbacks(Shutdown::eExitType::normal);
}

struct Desktop : iUserInterface {
    Qv::Ptr<iStatusWindow> createStatusWindow(Qv::Ptr<iStatusWindow::iContents>, bool, bool) override { return {}; }
    bool isKeyDown(std::uint32_t keyCode) override { return keysDown.contains(keyCode); }
    void heartbeat() override { beat.post(); }

    std::set<std::uint32_t> keysDown;
    support::Signal beat;
    ScopedService<iUserInterface, Qv::Platform::nativeUserInterface> const installed{OS().ui, *this};
};

struct Cache : iReclaimable {
    Cache() { OS().reclaimer().registerPool(*this); }
    ~Cache() override { OS().reclaimer().unregisterPool(*this); }

    void purge() override {}
    void limitUsage() override { limited.post(); }
    void reportUsage() override {}

    support::Signal limited;
};

TEST(SystemWatchdog, BeatsWhileAnyBracketIsOpen)
{
    Desktop desktop;
    SystemWatchdog::init();
    EXPECT_FALSE(desktop.beat.comesWithin(50));
    {
        SystemWatchdog::LifeSupport const outer;
        SystemWatchdog::beginLifeSupport();
        SystemWatchdog::endLifeSupport();
        EXPECT_TRUE(desktop.beat.await());
        EXPECT_TRUE(desktop.beat.await());
    }
    while (desktop.beat.comesWithin(kMoreThanAHeartbeatMs)) {
        // One may have been on its way. If they never stop, the test times out.
    }

    SystemWatchdog::LifeSupport const again;
    EXPECT_TRUE(desktop.beat.await());
    shutDown();
    EXPECT_EQ(coThreadGet(1)->wait(0), eWaitResult::signalled);
}

TEST(SystemWatchdog, AHeartbeatSetsTheEventThatObserversOpenByName)
{
    auto const observed = OS().threads().createEvent(iThreadEvent::eReset::manual, iThreadEvent::eState::clear,
                                                     SystemWatchdog::kHeartbeatEventName);
    observed->reset();
    SystemWatchdog::heartbeat();
    EXPECT_EQ(observed->wait(0), eWaitResult::signalled);
}

TEST(SystemWatchdog, FirstUsedAfterTheShutdownItStartsNothing)
{
    co_init();
    shutDown();
    SystemWatchdog::LifeSupport const lifeSupport;
    EXPECT_FALSE(coThreadGet(1));
}

TEST(MemoryMonitor, ReclaimsAgainAndAgainUntilTheShutdown)
{
    GlobalConfig().setValue("memUsageCheckInterval", 1);
    Cache cache;
    MemoryMonitor* const* const monitor = MemoryMonitor::start();
    EXPECT_TRUE(cache.limited.await() && cache.limited.await());
    EXPECT_EQ((*monitor)->reservedForOtherAppsMb(), 512U);
    shutDown();
    EXPECT_FALSE(*monitor);
    MemoryMonitor::shutdown(Shutdown::eExitType::normal);
}

TEST(MemoryMonitor, KeepsItsLimitsInRangeAndStopsWithoutWaitingOutTheInterval)
{
    GlobalConfig().setValue("memUsageCheckInterval", 3'600'000);
    GlobalConfig().setValue("reservedForOtherAppsMb", 10);
    GlobalConfig().setValue("physicalMemPortion", 2.0);
    MemoryMonitor const* const monitor = *MemoryMonitor::start();
    EXPECT_EQ(*MemoryMonitor::start(), monitor);
    EXPECT_EQ(monitor->reservedForOtherAppsMb(), 256U);
    EXPECT_EQ(monitor->physicalMemPortion(), 0.95);
    shutDown();
}

TEST(MemoryMonitor, AssumesVideoMemoryWhereNoneIsKnown)
{
    iSystemInfo::MemoryInfo info;
    MemoryMonitor::getMemInfo(info);
    EXPECT_EQ(info.totalMemory, OS().systemInfo().memoryInfo().totalMemory);
    EXPECT_EQ(info.totalVideoMemory, 1U << 30);
    EXPECT_EQ(info.availableVideoMemory, 1U << 30);
}

TEST(HeldKeys, ComeFromTheDesktop)
{
    Desktop desktop;
    desktop.keysDown = {' ', 0x2000000, 0x100000};
    EXPECT_FALSE(g_esc_pressed());
    EXPECT_TRUE(g_esc_or_space_pressed());
    EXPECT_EQ(getKeyboardModifiers(), 0x2100000U);

    desktop.keysDown = {27, 0x1000000, 0x4000000};
    EXPECT_TRUE(g_esc_pressed() && g_esc_or_space_pressed());
    EXPECT_EQ(getKeyboardModifiers(), 0x5000000U);
}

TEST(CalendarTime, IsLocalAndReachesBeyond2038)
{
    setenv("TZ", "EET-2", 1);
    tzset();
    EXPECT_EQ(timeAsString(61, true), "Thu Jan  1 02:01:01 1970\n");
    EXPECT_EQ(timeAsString(0xFFFFFFFF, false), "Sun Feb  7 08:28");
}

}  // namespace
