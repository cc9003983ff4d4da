#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/core/detail/DebugWindowState.h"
#include "ruv/misc/diagnostics/ExitTime.h"
#include "ruv/misc/tasks/Lock.h"
#include "ruv/misc/tasks/RWLock.h"
#include "ruv/misc/tasks/ServiceLock.h"
#include "ruv/misc/tasks/SharedMutex.h"
#include "tests/support/Blocking.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Test.h"

#include <gmock/gmock.h>

#include <functional>
#include <latch>
#include <string>
#include <tuple>

namespace {

using ePrioritisation = RWLock::ePrioritisation;
using Body = std::function<void()>;
constexpr bool kTry = true;

/// Readers and writers race; the value is unguarded but for the lock.
template <class Lock>
void expectWritersToBeAlone(Lock& lock)
{
    constexpr int kThreads = 6;
    constexpr int kWritesEach = 200;
    int value = 0;
    auto const work = [&] {
        for (int i = 0; i < kWritesEach; ++i) {
            {
                ScopedWriter const writing(lock);
                ++value;
                std::this_thread::yield();
                ++value;
            }
            ScopedReader const reading(lock);
            EXPECT_EQ(value % 2, 0);
        }
    };
    std::vector<std::jthread> threads(kThreads);
    for (std::jthread& thread : threads)
        thread = std::jthread(work);
    threads.clear();
    EXPECT_EQ(value, 2 * kThreads * kWritesEach);
}

TEST(RWLock, KeepsWritersAloneWhoeverHasPrecedence)
{
    for (auto const prioritisation : {ePrioritisation::readers, ePrioritisation::writers, ePrioritisation::neither}) {
        RWLock lock(prioritisation, 4, 1);
        expectWritersToBeAlone(lock);
    }
}

TEST(RWLock, AFailedTryGivesItsSlotBack)
{
    RWLock lock(ePrioritisation::writers, 2, 1);
    ASSERT_TRUE(lock.enterAsWriter(kTry));
    EXPECT_FALSE(lock.enterAsReader(kTry));
    EXPECT_FALSE(lock.enterAsWriter(kTry));
    lock.leaveAsWriter();

    EXPECT_TRUE(lock.enterAsReader(kTry));
    EXPECT_TRUE(lock.enterAsReader(kTry));
    EXPECT_FALSE(lock.enterAsReader(kTry));
    EXPECT_FALSE(lock.enterAsWriter(kTry));
    lock.leaveAsReader();
    lock.leaveAsReader();
    EXPECT_TRUE(lock.enterAsWriter(kTry));
}

TEST(RWLock, OnlyTheWaitingOfTheSideWithPrecedenceKeepsNewcomersOut)
{
    for (auto const prioritisation : {ePrioritisation::readers, ePrioritisation::writers, ePrioritisation::neither}) {
        SCOPED_TRACE(static_cast<int>(prioritisation));
        RWLock lock(prioritisation, 2, 2);

        lock.enterAsReader();
        std::thread writer = support::startBlocked([&] { ScopedWriter const writing(lock); });
        bool const secondReader = lock.enterAsReader(kTry);
        EXPECT_EQ(secondReader, prioritisation != ePrioritisation::writers);
        for (int holds = 1 + secondReader; holds > 0; --holds)
            lock.leaveAsReader();
        writer.join();

        lock.enterAsWriter();
        std::thread reader = support::startBlocked([&] { ScopedReader const reading(lock); });
        bool const secondWriter = lock.enterAsWriter(kTry);
        EXPECT_EQ(secondWriter, prioritisation != ePrioritisation::readers);
        for (int holds = 1 + secondWriter; holds > 0; --holds)
            lock.leaveAsWriter();
        reader.join();
    }
}

/// The order in which a waiter of the other side and a newcomer of the holder's side get in, once the holder leaves.
std::string entryOrder(ePrioritisation prioritisation, bool holderWrites)
{
    RWLock lock(prioritisation, 2, 2);
    std::string entered;  // Written only by holders, who exclude each other here.
    auto const read = [&] {
        ScopedReader const reading(lock);
        entered += 'r';
    };
    auto const write = [&] {
        ScopedWriter const writing(lock);
        entered += 'w';
    };
    holderWrites ? lock.enterAsWriter() : lock.enterAsReader();
    std::thread waiter = support::startBlocked(holderWrites ? Body(read) : Body(write));
    std::thread newcomer = support::startBlocked(holderWrites ? Body(write) : Body(read));
    holderWrites ? lock.leaveAsWriter() : lock.leaveAsReader();
    waiter.join();
    newcomer.join();
    return entered;
}

TEST(RWLock, AWaiterHoldsBackNewcomersOfTheOtherSideOnlyWhenItsSideHasPrecedence)
{
    for (auto const& [prioritisation, whileReading, whileWriting] : {std::tuple{ePrioritisation::writers, "wr", "wr"},
                                                                     {ePrioritisation::readers, "rw", "rw"},
                                                                     {ePrioritisation::neither, "rw", "wr"}}) {
        SCOPED_TRACE(static_cast<int>(prioritisation));
        EXPECT_EQ(entryOrder(prioritisation, false), whileReading);
        EXPECT_EQ(entryOrder(prioritisation, true), whileWriting);
    }
}

TEST(RWLock, AllWaitingReadersEnterBeforeTheNextWriter)
{
    RWLock lock(ePrioritisation::writers, 100, 1);
    std::latch allInside(3);
    lock.enterAsWriter();
    std::thread readers[3];
    for (std::thread& reader : readers) {
        reader = support::startBlocked([&] {
            ScopedReader const reading(lock);
            allInside.arrive_and_wait();
        });
    }
    lock.leaveAsWriter();

    ScopedWriter const writing(lock);
    EXPECT_TRUE(allInside.try_wait());
    for (std::thread& reader : readers)
        reader.join();
}

TEST(SharedMutex, KeepsWritersAlone)
{
    SharedMutex mutex;
    expectWritersToBeAlone(mutex);
}

TEST(SharedMutex, EachLevelOfWritingGivesBackTheReadsThatItSetAside)
{
    Qv::ThreadId const self = Qv::currentThreadId();
    SharedMutex mutex;
    EXPECT_FALSE(mutex.leaveAsReader());
    mutex.enterAsReader();
    mutex.enterAsReader();
    {
        ScopedWriter const outer(mutex);
        EXPECT_FALSE(mutex.isReader(self));
        mutex.enterAsReader();
        {
            ScopedWriter const inner(mutex);
            EXPECT_FALSE(mutex.isReader(self));
        }
        EXPECT_TRUE(mutex.leaveAsReader());
        EXPECT_FALSE(mutex.leaveAsReader());
    }

    std::atomic<bool> written = false;
    std::thread writer = support::startBlocked([&] {
        ScopedWriter const writing(mutex);
        written = true;
    });
    mutex.enterAsReader();
    EXPECT_FALSE(written);
    EXPECT_EQ(mutex.removeReaders(self), 3);
    writer.join();
}

TEST(SharedMutex, OutlivesItsLastReader)
{
    auto* const mutex = new SharedMutex;
    std::atomic<bool> destroyed = false;
    mutex->enterAsReader();
    std::thread owner = support::startBlocked([&] {
        delete mutex;
        destroyed = true;
    });
    ASSERT_FALSE(destroyed);
    EXPECT_TRUE(mutex->leaveAsReader());
    owner.join();
}

TEST(Lock, IsRecursiveExcludesOthersAndMayDieHeld)
{
    Qv::Lock lock("Marker");
    lock.useCount = 3;
    lock.init();
    EXPECT_EQ(lock.useCount, 0);
    EXPECT_TRUE(lock.lock() && lock.lock());

    std::atomic<bool> entered = false;
    std::thread other = support::startBlocked([&] { entered = lock.lock() && lock.unlock(); });
    EXPECT_TRUE(lock.unlock());
    EXPECT_FALSE(entered);
    lock.unlock();
    other.join();
    EXPECT_TRUE(entered);
    EXPECT_FALSE(lock.isHeld());

    lock.lock();
    EXPECT_TRUE(lock.isHeld());
}

TEST(Lock, TracesItsWholeLifeWhenAsked)
{
    support::CapturedLog const log;
    Qv::detail::debugWindowShown = true;
    toggleWin32Debug();
    {
        Qv::Lock lock("Marker");
        lock.setTrace(true);
        lock.init();
        lock.lock();
        lock.unlock();
    }
    EXPECT_THAT(log.console(), testing::ContainsRegex("Created semaphore lock for Marker at [0-9]+\n"
                                                      "thread [0-9]+ in critical section for Marker.\n"
                                                      "thread [0-9]+ left critical section for Marker.\n"
                                                      "Closed semaphore handle [0-9]+ for Marker.\n$"));
}

TEST(ServiceLock, HoldsUpOnlyTheFirstStartOfTheRunClock)
{
    std::atomic<bool> started = false;
    service_disable();
    std::thread starter = support::startBlocked([&] { started = except_init() == 0; });
    EXPECT_FALSE(started);
    service_enable();
    starter.join();
    EXPECT_TRUE(started);

    service_disable();
    std::thread(except_init).join();
    service_enable();
}

TEST(ServiceLock, KnowsItsHolderAndReadsItsSettingOnce)
{
    GlobalConfig().setValue("disable_pin", 7);
    EXPECT_EQ(service_init(), 7);
    EXPECT_EQ(service_init(), 1);

    service_disable();
    service_disable();
    service_enable();
    EXPECT_EQ(who_owns_service_lock(), Qv::currentThreadId());
    service_enable();
    EXPECT_EQ(who_owns_service_lock(), CriticalSection::kNoOwner);
}

}  // namespace
