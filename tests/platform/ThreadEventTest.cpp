#include "ruv/misc/core/Exception.h"
#include "ruv/platform/base/Clock.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

#include "tests/support/Blocking.h"
#include "tests/support/Test.h"

#include <array>
#include <atomic>
#include <csignal>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Event = Qv::Ptr<iThreadEvent>;
using enum eWaitResult;
using enum iThreadEvent::eReset;
using eState = iThreadEvent::eState;

constexpr std::uint32_t kPatience = 20'000;

std::string freshName()
{
    static int made = 0;
    return "test " + std::to_string(getpid()) + '.' + std::to_string(++made);
}

Event makeEvent(iThreadEvent::eReset reset, std::string const& name = {}, eState initial = eState::clear)
{
    return OS().threads().createEvent(reset, initial, name);
}

/// The parameter tells whether the events have names.
class AnyEvent : public testing::TestWithParam<bool> {
protected:
    static Event make(iThreadEvent::eReset reset, eState initial = eState::clear)
    {
        return makeEvent(reset, GetParam() ? freshName() : "", initial);
    }

    static std::vector<std::thread> blockOn(Event const& event, int count)
    {
        std::vector<std::thread> waiters;
        for (int i = 0; i < count; ++i)
            waiters.push_back(support::startBlocked([event] { EXPECT_EQ(event->wait(kPatience), signalled); }));
        return waiters;
    }
};

INSTANTIATE_TEST_SUITE_P(Kinds, AnyEvent, testing::Bool(), [](auto info) { return info.param ? "Named" : "Local"; });

TEST_P(AnyEvent, ManualStaysSetUntilReset)
{
    Event const event = make(manual, eState::set);
    EXPECT_EQ(event->wait(0), signalled);
    EXPECT_EQ(event->wait(kWaitForever), signalled);
    event->reset();

    double const start = msecsNow();
    EXPECT_EQ(event->wait(20), timedOut);
    EXPECT_GE(msecsNow() - start, 20.0);
}

TEST_P(AnyEvent, AutomaticRemembersOneSet)
{
    Event const event = make(automatic);
    EXPECT_EQ(event->wait(1), timedOut);
    event->set();
    event->set();
    EXPECT_EQ(event->wait(0), signalled);
    EXPECT_EQ(event->wait(0), timedOut);
}

TEST_P(AnyEvent, ManualReleasesEveryWaiterThoughResetAtOnce)
{
    Event const event = make(manual);
    auto waiters = blockOn(event, 3);
    event->set();
    event->reset();
    for (auto& waiter : waiters)
        waiter.join();
}

TEST_P(AnyEvent, AutomaticHandsEachSetToOneBlockedWaiter)
{
    Event const event = make(automatic);
    auto waiters = blockOn(event, 3);
    for (std::size_t i = 0; i < waiters.size(); ++i) {
        event->set();
        EXPECT_EQ(event->wait(0), timedOut);
    }
    for (auto& waiter : waiters)
        waiter.join();
}

TEST_P(AnyEvent, MayBeDestroyedAsSoonAsAWaitReturns)
{
    for (int round = 0; round < 200; ++round) {
        Event event = make(round % 2 ? manual : automatic);
        std::thread setter([unowned = event.get()] { unowned->set(); });
        EXPECT_EQ(event->wait(kPatience), signalled);
        event = nullptr;
        setter.join();
    }
}

TEST_P(AnyEvent, WaitingForSeveralConsumesOnlyTheFirstThatIsSet)
{
    std::array const events{make(automatic), make(automatic, eState::set), make(automatic, eState::set)};
    for (std::size_t expected : {1, 2}) {
        auto const outcome = OS().threads().waitForAny(events, 0);
        EXPECT_EQ(outcome.result, signalled);
        EXPECT_EQ(outcome.index, expected);
    }
    EXPECT_EQ(OS().threads().waitForAny(events, 5).result, timedOut);

    events[0]->set();
    EXPECT_EQ(events[0]->wait(0), signalled) << "a wait that is over took the set";
}

TEST_P(AnyEvent, NoSetIsLostOrDoubledAmongCompetingWaiters)
{
    constexpr int kRounds = 500;
    std::array const events{make(automatic), makeEvent(automatic), makeEvent(manual)};
    constexpr std::size_t kStop = 2;
    std::array<std::atomic<int>, 2> taken{};
    auto const acknowledged = OS().threads().createSemaphore(0, kRounds);

    std::vector<std::thread> workers;
    for (std::uint32_t timeout : {kWaitForever, kWaitForever, 1u, 1u}) {
        workers.emplace_back([&, timeout] {
            for (;;) {
                auto const outcome = OS().threads().waitForAny(events, timeout);
                if (outcome.result == timedOut)
                    continue;
                if (outcome.index == kStop)
                    return;
                ++taken[outcome.index];
                acknowledged->release();
            }
        });
    }
    for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        events[0]->set();
        events[1]->set();
        EXPECT_EQ(acknowledged->wait(kPatience), signalled);
        EXPECT_EQ(acknowledged->wait(kPatience), signalled);
    }
    events[kStop]->set();
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(taken[0], kRounds);
    EXPECT_EQ(taken[1], kRounds);
}

TEST(ThreadEvent, WaitingForSeveralRefusesANullEventAndConsumesNothing)
{
    std::array const events{makeEvent(automatic, "", eState::set), Event()};
    EXPECT_THROW(OS().threads().waitForAny(events, 0), Qv::Exception::LogicError);
    EXPECT_EQ(events[0]->wait(0), signalled);
}

/// Starts a process that waits for the event, and exits with 0 if it is released.
pid_t forkBlockedOn(std::string const& name)
{
    pid_t const child = fork();
    if (child == 0)
        _exit(makeEvent(automatic, name)->wait(kPatience) == signalled ? 0 : 1);
    support::awaitSleepOf(child);
    return child;
}

int statusOf(pid_t child)
{
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

TEST(NamedEvent, ReachesAnotherProcessEvenAfterAWaiterWasKilled)
{
    std::string const name = freshName() + " {a/b%}";
    Event const event = makeEvent(automatic, name);
    pid_t const victim = forkBlockedOn(name);
    kill(victim, SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(statusOf(victim)));

    pid_t const observer = forkBlockedOn(name);
    event->set();
    EXPECT_EQ(statusOf(observer), 0);
}

TEST(NamedEvent, GivesNoSetToAWaiterThatWasKilled)
{
    std::string const name = freshName();
    Event const event = makeEvent(automatic, name);
    for (int victims = 0; victims < 2; ++victims) {
        pid_t const victim = forkBlockedOn(name);
        kill(victim, SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(statusOf(victim)));
    }

    event->set();
    EXPECT_EQ(event->wait(0), signalled) << "the set went to the dead";

    std::array const observers{forkBlockedOn(name), forkBlockedOn(name)};
    event->set();
    event->set();
    for (pid_t const observer : observers)
        EXPECT_EQ(statusOf(observer), 0);
    EXPECT_EQ(event->wait(0), timedOut) << "a set was doubled";
}

TEST(NamedEvent, PassesOnASetThatAWaiterDiedBeforeTaking)
{
    std::string const name = freshName();
    Event const event = makeEvent(automatic, name);
    pid_t const victim = forkBlockedOn(name);
    kill(victim, SIGSTOP);
    event->set();
    kill(victim, SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(statusOf(victim)));
    EXPECT_EQ(event->wait(0), signalled);
}

TEST(NamedEvent, ReleasesMoreWaitersThanItKeepsTrackOf)
{
    Event const event = makeEvent(manual, freshName());
    std::vector<std::thread> waiters;
    for (int i = 0; i < 70; ++i)
        waiters.push_back(support::startBlocked([event] { EXPECT_EQ(event->wait(kPatience), signalled); }));
    event->set();
    for (auto& waiter : waiters)
        waiter.join();
}

TEST(NamedEvent, KeepsItsKindAndStateOnlyWhileSomebodyHoldsIt)
{
    std::string const name = freshName();
    Event first = makeEvent(manual, name, eState::set);
    Event second = makeEvent(automatic, name);
    first = nullptr;
    EXPECT_EQ(second->wait(0), signalled);
    EXPECT_EQ(makeEvent(automatic, name)->wait(0), signalled);

    second = nullptr;
    EXPECT_EQ(makeEvent(manual, name)->wait(0), timedOut);
}

TEST(NamedEvent, RefusesAnOverlongNameAndMemoryThatOthersCanReach)
{
    EXPECT_FALSE(makeEvent(manual, std::string(300, 'n')));

    std::string const name = freshName();
    std::string const path = "/ruv-" + std::to_string(geteuid()) + "-event-" + name;
    int const planted = shm_open(path.c_str(), O_RDWR | O_CREAT, 0);
    ASSERT_EQ(fchmod(planted, 0666), 0);
    EXPECT_FALSE(makeEvent(manual, name));
    close(planted);
    shm_unlink(path.c_str());
}

}  // namespace
