#include "ruv/misc/tasks/CoProcess.h"

#include "ruv/misc/commands/CommandFunction.h"
#include "ruv/misc/core/ExceptionShutdown.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/tasks/ServiceLock.h"
#include "ruv/misc/tasks/SystemWatchdog.h"
#include "ruv/misc/tasks/ThreadExceptions.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ChildOutput.h"
#include "tests/support/ForwardingThreads.h"
#include "tests/support/Signal.h"
#include "tests/support/Test.h"

#include <gmock/gmock.h>

#include <csignal>
#include <latch>
#include <set>
#include <thread>

namespace {

using Body = std::function<void()>;
using eAction = iThread::Exception::eAction;

iThread::eExecRC runBody(void* body)
{
    (*static_cast<Body*>(body))();
    return iThread::eExecRC::ok;
}

/// A co-process that the test waits for before it ends.
struct CoProcess {
    CoProcess(char const* name, Body function, int priority = 0)
        : body(std::move(function)), id(co_create(runBody, name, priority, &body, -1, 0))
    {
    }
    ~CoProcess() { thread->wait(kWaitForever); }

    Body body;
    CoProcessId const id;
    Qv::Ptr<iThread> const thread = coThreadGet(id);
};

void runUntilKilled()
{
    for (;;) {
        KillMyselfCheck();
        std::this_thread::yield();
    }
}

struct NoThreads : support::ForwardingThreads {
    Qv::Ptr<iThread> createThread(iThread::Request const&) override { return nullptr; }
};

/// Hands out one thread that never runs, refuses every priority and notes how long it is waited for.
struct StalledThreads : support::ForwardingThreads {
    struct Thread : iThread {
        Qv::ThreadId id() const override { return 99; }
        bool setPriority(ePriority) override { return false; }
        ePriority priority() const override { return ePriority::normal; }
        bool setAffinity(int) override { return false; }

        eWaitResult wait(std::uint32_t timeoutMs) override
        {
            waits.push_back(timeoutMs);
            return eWaitResult::timedOut;
        }

        std::vector<std::uint32_t> waits;
    };

    Qv::Ptr<iThread> createThread(iThread::Request const& request) override
    {
        lastRequest = request;
        return thread;
    }

    Qv::Ptr<Thread> const thread = Qv::makePtr<Thread>();
    iThread::Request lastRequest;
};

TEST(CoProcess, GetsTheNextIdAndIsListedEvenAfterItsFunctionHasReturned)
{
    KillMyselfCheck();
    EXPECT_FALSE(coThreadGet(kRootCoProcess));

    CoProcess const first(
        "first", [] { EXPECT_EQ(co_pid(), 1); }, 4);
    CoProcess const second("second", [] { EXPECT_FALSE(isMainThread()); });
    first.thread->wait(kWaitForever);
    EXPECT_EQ(second.id, 2);
    EXPECT_EQ(first.thread->priority(), iThread::ePriority::timeCritical);
    EXPECT_EQ(coThreadId(kRootCoProcess), Qv::currentThreadId());
    EXPECT_EQ(coThreadId(first.id), first.thread->id());
    EXPECT_EQ(coThreadId(3), 0U);
    std::thread([] { EXPECT_TRUE(isMainThread()); }).join();

    co_kill(second.id);
    support::CapturedLog log;
    co_print({});
    coDebugPrint(3);
    coDebugPrint(first.id);
    EXPECT_THAT(log.take(), testing::MatchesRegex("proc\\(id\\) : priority state tid\\(dec/hex\\) name\n-{43}\n"
                                                  "proc\\(00\\) : 00 R [0-9]{3,}/[0-9a-f]{2,} \\$ root\n"
                                                  "proc\\(01\\) : 05 R [0-9]{3,}/[0-9a-f]{2,} first\n\n"
                                                  "first \\(" +
                                                  std::to_string(first.thread->id()) + "\\)\n"));
}

TEST(CoProcess, MapsPriorities)
{
    for (auto const& [given, mapped] :
         {std::pair{-3, 2}, {-2, 0}, {-1, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 5}, {5, 2}})
        EXPECT_EQ(static_cast<int>(mapThreadPriority(given)), mapped) << given;
}

TEST(CoProcess, ManyThreadsMayCreateAndKillAtOnceFromTheVeryStart)
{
    std::array<std::array<CoProcessId, 80>, 4> ids{};
    std::vector<std::jthread> creators;
    for (auto& own : ids) {
        creators.emplace_back([&own] {
            for (CoProcessId& id : own) {
                CoProcess const victim("victim", runUntilKilled);
                id = victim.id;
                co_kill(id);
            }
        });
    }
    creators.clear();

    std::set<CoProcessId> stopped;
    for (auto const& own : ids)
        std::ranges::copy_if(own, std::inserter(stopped, stopped.end()), [](auto id) { return coThreadId(id) == 0; });
    EXPECT_EQ(stopped.size(), 320U);
    EXPECT_EQ(*stopped.rbegin(), 320);
}

TEST(CoProcess, AKillIsPutOffWhileTheServiceLockIsHeld)
{
    support::Signal killed;
    std::string steps;
    {
        CoProcess const busy("busy", [&] {
            service_disable();
            killed.await();
            KillMyselfCheck();
            steps += "survived";
            service_enable();
            KillMyselfCheck();
            steps += " twice";
        });
        co_kill(busy.id);
        EXPECT_FALSE(coThreadGet(busy.id));
        EXPECT_EQ(coThreadId(busy.id), 0U);
        killed.post();
    }
    EXPECT_EQ(steps, "survived");
}

TEST(CoProcess, AKillWaitsLessAfterACrashAndALateStartDoesNotUndoIt)
{
    StalledThreads const threads;
    support::CapturedLog log;
    CoProcessId ranAs = kNoCoProcess;
    Body body = [&] { ranAs = co_pid(); };

    co_kill(co_create(runBody, "slow", 1, &body, -1, 0));
    EXPECT_EQ(log.take(), "Failed to set thread priority (slow, 3)\n");
    set_crash_flag(1);
    CoProcessId const late = co_create(runBody, "late", 0, &body, -1, 0);
    co_kill(late);
    co_kill(late);
    EXPECT_THAT(threads.thread->waits, testing::ElementsAre(200, 50));

    std::thread(threads.lastRequest.function, threads.lastRequest.argument).join();
    EXPECT_EQ(ranAs, late);
    EXPECT_EQ(coThreadId(late), 0U);
}

TEST(CoProcess, NoIdIsGivenTwiceWhenTheyRunOut)
{
    remote_exception_fn();  // Lets the splat return.
    StalledThreads const threads;
    support::CapturedLog const refusedPriorities;
    for (int id = 1; id <= kNoCoProcess + 1; ++id)
        ASSERT_EQ(co_create(runBody, "many", 0, nullptr, -1, 0), std::min<int>(id, kNoCoProcess));
}

TEST(CoProcess, KillingTheRootHasNoThreadToWaitFor)
{
    CoProcess("usurper", [] { co_kill(kRootCoProcess); });
    EXPECT_EQ(coThreadId(kRootCoProcess), 0U);
}

TEST(CoProcess, ShutdownSparesThoseNamedWithADollar)
{
    support::Signal stop;
    CoProcess const spared("$ own", [&] { stop.await(); });
    CoProcess const plain("plain", runUntilKilled);
    CoProcess const nameless(nullptr, runUntilKilled);

    Shutdown::executeCallbacks(Shutdown::eExitType::normal);
    co_kill(spared.id);
    EXPECT_NE(coThreadId(spared.id), 0U);
    for (CoProcessId const id : {kRootCoProcess, plain.id, nameless.id})
        EXPECT_EQ(coThreadId(id), 0U) << id;
    stop.post();
}

TEST(CoProcess, CreatingGivesNoIdWhenItsSplatReturns)
{
    remote_exception_fn();
    NoThreads const noThreads;
    EXPECT_EQ(co_create(runBody, "unborn", 0, nullptr, -1, 0), kNoCoProcess);
    EXPECT_EQ(coThreadId(1), 0U);
}

void expectExit(Body const& child, std::function<bool(int)> const& ending, std::string const& log)
{
    EXPECT_EXIT((support::showLogToDeathTest(), child()), ending, log);
}

TEST(CoProcessDeathTest, MisuseSplats)
{
    auto const create = [] { co_create(runBody, "late", 0, nullptr, -1, 0); };
    auto const afterShutdown = [](Body then) {
        return [then] {
            co_init();
            co_shutdown(Shutdown::eExitType::normal);
            then();
        };
    };
    auto const createWithoutThreads = [&] {
        NoThreads const noThreads;
        create();
    };
    testing::KilledBySignal const aborts(SIGABRT);
    expectExit([] { co_kill(1); }, aborts, "RUV_SPLAT: co_kill: Attempt to kill");
    expectExit(afterShutdown(co_init), aborts, "RUV_SPLAT: co_init: Attempt to reinitialise");
    expectExit(afterShutdown(create), aborts, "RUV_SPLAT: co_create: Attempt to create");
    expectExit(createWithoutThreads, aborts, "RUV_SPLAT: .*createThread\\(\\) failed");
}

TEST(CoProcessDeathTest, TheTableTheServiceLockAndTheWatchdogOutliveStaticObjects)
{
    static constexpr auto useAll = [] {
        SystemWatchdog::LifeSupport const lifeSupport;
        SystemWatchdog::heartbeat();
        service_disable();
        coDebugPrint(kRootCoProcess);
        service_enable();
    };
    auto const child = [] {
        std::atexit([] {  // Runs after the destructors of what is first used below.
            Log("at exit\n");
            useAll();
        });
        useAll();
        std::exit(0);
    };
    expectExit(child, testing::ExitedWithCode(0), "at exit\n\\$ root \\([0-9]+\\)\n$");
}

TEST(ThreadExceptionDeathTest, ACoProcessThatThrowsIsNamedOnceAndTheProcessShutsDown)
{
    auto const child = [] {
        Shutdown::addCallback(
            [](Shutdown::eExitType type) {
                Body throwAgain = [] { throw 2; };
                protectedExecute(runBody, &throwAgain);
                postExceptionShutdown();
                Log("type %d, crash flag %d, thread id %u\n", static_cast<int>(type), get_crash_flag(), coThreadId(1));
            },
            0);
        Body body = [] { throw 1; };
        co_create(runBody, "Decoder", 0, &body, -1, 0);
        support::Signal().await();
    };
    expectExit(
        child, testing::ExitedWithCode(1),
        "^\n\n\\*{17} EXCEPTION \\(Decoder\\) \\*{17}\n\n([^\n]+\n)+-{42}\ntype 1, crash flag 1, thread id 0\n$");
}

TEST(ThreadExceptionDeathTest, OfTwoCoProcessesThrowingAtOnceOnlyOneIsNamedAndTheShutdownRunsOnce)
{
    auto const child = [] {
        static std::latch allThere(3);
        static Body throwTogether = [] {
            allThere.arrive_and_wait();
            throw 1;
        };
        Shutdown::addCallback([](Shutdown::eExitType) { Log("shut down\n"); }, 0);
        co_create(runBody, "left", 0, &throwTogether, -1, 0);
        co_create(runBody, "right", 0, &throwTogether, -1, 0);
        allThere.arrive_and_wait();
        support::Signal().await();
    };
    expectExit(child, testing::ExitedWithCode(1),
               "^\n\n\\*{17} EXCEPTION \\((left|right)\\) \\*{17}\n\n([^\n]+\n)+-{42}\nshut down\n$");
}

TEST(ThreadExceptionDeathTest, ExitingAtOnceRunsNoCallbacks)
{
    auto const child = [] {
        Shutdown::addCallback([](Shutdown::eExitType) { Log("callback\n"); }, 0);
        threadExceptionHandler({.callStack = {"inner", "100%s outer"}, .action = eAction::exitAtOnce});
    };
    expectExit(child, testing::ExitedWithCode(1), "^\n\n\\*{17} EXCEPTION \\*{17}\n\ninner\n100%s outer\n-{42}\n$");
}

TEST(ThreadExceptionDeathTest, TheShutdownGivesUpAfterNineCallbacksHaveThrown)
{
    auto const child = [] {
        for (int order = 0; order < 10; ++order) {
            Shutdown::addCallback(
                [order](Shutdown::eExitType) {
                    Log("%d", order);
                    throw order;
                },
                order);
        }
        postExceptionShutdown();
    };
    expectExit(child, testing::ExitedWithCode(1), "^012345678$");
}

TEST(ThreadExceptionDeathTest, TheProcessExitsEvenIfAShutdownCallbackEndsTheThread)
{
    auto const child = [] {
        Shutdown::addCallback([](Shutdown::eExitType) { OS().threads().endCurrentThread(); }, 0);
        CoProcess("Decoder", [] { throw 1; });
    };
    expectExit(child, testing::ExitedWithCode(1), "EXCEPTION \\(Decoder\\)");
}

TEST(ThreadExceptionDeathTest, ACrashEndsTheProcess)
{
    EXPECT_DEATH(crash(), "");
}

TEST(ThreadException, AnUnknownActionIsHandedBackAndLaterExceptionsAreOnlyCounted)
{
    support::CapturedLog log;
    EXPECT_EQ(threadExceptionHandler({.callStack = {}, .action = static_cast<eAction>(7)}), 7);
    EXPECT_THAT(log.take(), testing::HasSubstr(" EXCEPTION *"));

    remote_exception_fn();
    CoProcess("unheard", [] { throw 1; });
    EXPECT_EQ(threadExceptionHandler({}), 3);
    EXPECT_EQ(log.take(), "");
}

}  // namespace
