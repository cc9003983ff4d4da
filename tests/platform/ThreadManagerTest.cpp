#include "ruv/misc/core/Exception.h"
#include "ruv/platform/base/Clock.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

#include "tests/support/Blocking.h"
#include "tests/support/Test.h"

#include <array>
#include <ctime>
#include <optional>
#include <vector>

#include <pthread.h>
#include <sched.h>

// These tests drive the locks by hand: entered again by their holder, or left by another thread, which the analysis
// doesn't model.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wthread-safety-analysis"
#endif

namespace {

using Body = std::function<void()>;
using enum eWaitResult;

iThread::eExecRC runBody(void* body)
{
    (*static_cast<Body*>(body))();
    return iThread::eExecRC::ok;
}

std::optional<iThread::Exception> handled;

int recordException(iThread::Exception const& exception)
{
    handled = exception;
    return 0;
}

Qv::Ptr<iThread> start(Body& body)
{
    return OS().threads().createThread({.function = runBody, .argument = &body, .exceptionHandler = recordException});
}

Qv::Ptr<iThreadEvent> makeGate()
{
    return OS().threads().createEvent(iThreadEvent::eReset::manual, iThreadEvent::eState::clear);
}

class SetsFlagWhenDestroyed : public iObject {
public:
    explicit SetsFlagWhenDestroyed(bool& flag) : flag_(flag) {}
    ~SetsFlagWhenDestroyed() override { flag_ = true; }

private:
    bool& flag_;
};

TEST(Thread, HasItsIdAtOnceAndTheRequestedNameAndStack)
{
    constexpr std::size_t kStackSize = 32 << 20;
    Qv::ThreadId ownId = 0;
    std::array<char, 16> name{};
    std::size_t stackSize = 0;
    Body body = [&] {
        ownId = OS().threads().currentThreadId();
        pthread_getname_np(pthread_self(), name.data(), name.size());
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &stackSize);
        pthread_attr_destroy(&attributes);
    };
    auto const thread = OS().threads().createThread({runBody, &body, kStackSize, "$ Watchdog Life Support"});
    Qv::ThreadId const announcedId = thread->id();
    ASSERT_EQ(thread->wait(kWaitForever), signalled);

    EXPECT_EQ(announcedId, ownId);
    EXPECT_NE(announcedId, Qv::currentThreadId());
    EXPECT_STREQ(name.data(), "$ Watchdog Life");
    EXPECT_GE(stackSize, kStackSize);
}

TEST(Thread, IsNullWhenItCannotBeMade)
{
    EXPECT_FALSE(OS().threads().createThread({}));
    EXPECT_FALSE(OS().threads().createThread({.function = runBody, .stackSize = std::size_t{1} << 60}));
}

TEST(Thread, EndCanBeAwaitedTimedRepeatedlyAndByMany)
{
    auto const published = makeGate();
    Qv::Ptr<iThread> thread;
    Body body = [&] {
        published->wait(kWaitForever);
        EXPECT_EQ(thread->wait(kWaitForever), timedOut) << "waiting for oneself returns at once";
    };
    thread = start(body);
    EXPECT_EQ(thread->wait(5), timedOut);
    std::thread other = support::startBlocked([&] { EXPECT_EQ(thread->wait(kWaitForever), signalled); });

    published->set();
    EXPECT_EQ(thread->wait(kWaitForever), signalled);
    EXPECT_EQ(thread->wait(0), signalled);
    other.join();
}

TEST(Thread, RunsOnWhenItsHandleIsReleased)
{
    static Qv::Ptr<iThreadEvent> const released = makeGate();
    static Qv::Ptr<iThreadEvent> const done = makeGate();
    static Body body = [] {
        released->wait(kWaitForever);
        done->set();
    };
    EXPECT_TRUE(start(body));
    released->set();
    EXPECT_EQ(done->wait(kWaitForever), signalled);
}

TEST(Thread, TakesAPriorityAndAnAffinity)
{
    auto const configured = makeGate();
    cpu_set_t processors;
    Body body = [&] {
        configured->wait(kWaitForever);
        sched_getaffinity(0, sizeof processors, &processors);
    };
    auto const thread = start(body);
    EXPECT_TRUE(thread->setPriority(iThread::ePriority::timeCritical));
    EXPECT_FALSE(thread->setPriority(iThread::ePriority{6}));
    EXPECT_EQ(thread->priority(), iThread::ePriority::timeCritical);

    EXPECT_FALSE(thread->setAffinity(0));
    EXPECT_TRUE(thread->setAffinity(iThread::kNoAffinity));
    int processor = 0;
    while (processor < 31 && !thread->setAffinity(1 << processor))
        ++processor;
    configured->set();
    thread->wait(kWaitForever);

    EXPECT_EQ(CPU_COUNT(&processors), 1);
    EXPECT_TRUE(CPU_ISSET(processor, &processors));
    EXPECT_FALSE(thread->setAffinity(iThread::kNoAffinity));
}

TEST(Thread, EndingItselfUnwindsPastProtectedExecution)
{
    bool unwound = false;
    Body inner = [] { OS().threads().endCurrentThread(); };
    Body body = [&] {
        SetsFlagWhenDestroyed const local(unwound);
        OS().threads().protectedExecute(runBody, &inner, recordException);
        ADD_FAILURE() << "the thread went on";
    };
    handled.reset();
    start(body)->wait(kWaitForever);
    EXPECT_TRUE(unwound);
    EXPECT_FALSE(handled);
}

TEST(Thread, HandsAnEscapingExceptionToItsHandler)
{
    Body body = [] { throw 7; };
    start(body)->wait(kWaitForever);
    ASSERT_TRUE(handled);
    EXPECT_EQ(handled->function, &runBody);
    EXPECT_EQ(handled->argument, &body);
    EXPECT_EQ(handled->action, iThread::Exception::eAction::shutDownAndExit);
    EXPECT_FALSE(handled->callStack.empty());
    ASSERT_TRUE(handled->thrown);
    try {
        std::rethrow_exception(handled->thrown);
    } catch (int const thrown) {
        EXPECT_EQ(thrown, 7);
    }
}

TEST(ProtectedExecution, ReportsTheExceptionsOwnStackOrLetsItPassWithoutAHandler)
{
    Qv::Exception::RuntimeError const error("bad", __FILE__, __LINE__);
    Body body = [&] { throw error; };
    OS().threads().protectedExecute(runBody, &body, recordException);
    ASSERT_TRUE(handled);
    EXPECT_EQ(handled->callStack, error.callStack());

    EXPECT_THROW(OS().threads().protectedExecute(runBody, &body, nullptr), Qv::Exception::RuntimeError);
}

TEST(ThreadObjects, BelongToOneThreadAndDieBeforeItsEndIsReported)
{
    Qv::Ptr<iObject> const mine = Qv::makePtr<iObject>();
    OS().threads().setThreadObject("status", mine);

    bool destroyed = false;
    Body body = [&] {
        EXPECT_FALSE(OS().threads().threadObject("status"));
        OS().threads().setThreadObject("status", Qv::makePtr<SetsFlagWhenDestroyed>(destroyed));
        EXPECT_FALSE(destroyed);
    };
    start(body)->wait(kWaitForever);
    EXPECT_TRUE(std::exchange(destroyed, false));
    std::thread(body).join();
    EXPECT_TRUE(destroyed);

    EXPECT_EQ(OS().threads().threadObject("status"), mine);
    EXPECT_FALSE(OS().threads().threadObject("other"));
}

TEST(Semaphore, StopsAtItsMaximumAndIsReleasedByAnyThread)
{
    auto const semaphore = OS().threads().createSemaphore(5, 2);
    EXPECT_FALSE(semaphore->release());
    EXPECT_EQ(semaphore->wait(0), signalled);
    EXPECT_EQ(semaphore->wait(0), signalled);
    EXPECT_EQ(semaphore->wait(5), timedOut);

    std::thread waiter = support::startBlocked([&] { EXPECT_EQ(semaphore->wait(kWaitForever), signalled); });
    EXPECT_TRUE(semaphore->release());
    waiter.join();
    EXPECT_EQ(semaphore->wait(0), timedOut);
}

TEST(Mutex, IsRecursiveAndOnlyItsHolderUnlocksIt)
{
    auto const mutex = OS().threads().createMutex();
    ScopedLock const held(*mutex);
    EXPECT_EQ(mutex->lock(0), signalled);
    mutex->unlock();
    std::thread([&] {
        mutex->unlock();
        EXPECT_EQ(mutex->lock(5), timedOut);
    }).join();
}

TEST(Mutex, GoesToItsWaitersInTurn)
{
    auto const mutex = OS().threads().createMutex();
    std::vector<int> order;
    auto const takeTurn = [&](int who) {
        ScopedLock const held(*mutex);
        order.push_back(who);
    };
    mutex->lock(kWaitForever);
    std::thread first = support::startBlocked([&] { takeTurn(1); });
    std::thread second = support::startBlocked([&] { takeTurn(2); });
    mutex->unlock();
    takeTurn(3);
    first.join();
    second.join();
    EXPECT_EQ(order, (std::vector{1, 2, 3}));
}

TEST(SharedCriticalSection, IsRecursiveAndKeepsOthersOut)
{
    auto const section = OS().threads().createCriticalSection();
    bool entered = false;
    std::thread other;
    {
        ScopedLock const outer(*section);
        ScopedLock const inner(*section);
        other = support::startBlocked([&] {
            ScopedLock const held(*section);
            entered = true;
        });
        EXPECT_FALSE(entered);
    }
    other.join();
    EXPECT_TRUE(entered);
}

TEST(Clock, StartsAtTheWallClockAndCountsASleep)
{
    double const before = msecsNow();
    EXPECT_NEAR(before / 1000, static_cast<double>(std::time(nullptr)), 60);
    OS().threads().sleep(15);
    EXPECT_GE(msecsNow() - before, 15.0);
}

}  // namespace
