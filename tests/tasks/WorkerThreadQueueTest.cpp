#include "ruv/misc/tasks/WorkerThreadQueue.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Signal.h"
#include "tests/tasks/CommandScript.h"

#include <algorithm>
#include <latch>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

template <class Traits>
struct WorkerThreadQueue : testing::Test {
    using Command = QvDC::Cmd<int, Traits>;

    CommandScript<Traits, int> script;
    support::CapturedLog log;
    std::optional<QvCmdProcessors::WorkerThreadQueue<Traits, int>> queue;

    void start(Command const& init, Command const& final)
    {
        queue.emplace("Worker", init, final, iThread::ePriority::normal, 0, true);
    }

    std::string traceAfterDestruction()
    {
        queue.reset();
        return script.takeTrace();
    }
};

TYPED_TEST_SUITE(WorkerThreadQueue, BothTraits);

void fail()
{
    throw std::runtime_error("failed");
}

TYPED_TEST(WorkerThreadQueue, RunsByPriorityOnItsOwnThreadBetweenTheInitAndFinalCommands)
{
    std::latch allInserted(1);
    auto const offThisThread = [caller = std::this_thread::get_id()] { EXPECT_NE(std::this_thread::get_id(), caller); };
    this->start(this->script.step('(', [&] { allInserted.wait(); }), this->script.step(')', offThisThread));
    this->queue->insert(this->script.step('c', offThisThread), 3);
    this->queue->insert(this->script.failing('a'), 1);
    this->queue->insert(QvDC::NullCommand<int, TypeParam>(), 2);
    this->queue->insert(this->script.step('b'), 1);
    allInserted.count_down();
    EXPECT_TRUE(this->queue->threadRunning());
    EXPECT_EQ(this->traceAfterDestruction(), "(abc)");
}

TYPED_TEST(WorkerThreadQueue, LetsAnInsertDuringAPassOvertakeWhatWaits)
{
    CommandScript<TypeParam> script;
    std::latch allInserted(1);
    std::latch done(1);
    auto const urgent = script.step('b');
    QvCmdProcessors::WorkerThreadQueue<TypeParam> worker("Worker", script.step('(', [&] { allInserted.wait(); }),
                                                         QvDC::NullCommand<QvDC::NoCtx, TypeParam>(),
                                                         iThread::ePriority::normal, 0, true);
    worker.insert(script.step('c', [&] { done.count_down(); }), 5);
    worker.insert(script.step('a', [&] { worker.insert(urgent, 2); }), 1);
    allInserted.count_down();
    done.wait();
    EXPECT_EQ(script.takeTrace(), "(abc");
}

TYPED_TEST(WorkerThreadQueue, RunsManyPrioritiesInTheOrderOfAStableSortRoundAfterRound)
{
    constexpr int kCommands = 300;
    constexpr unsigned kPriorities = 13;  // More than it keeps rings for when they are empty.
    std::vector<int> ran;
    this->start(this->script.step('('), this->script.step(')'));
    for (unsigned round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::pair<unsigned, int>> expected;
        support::Signal blocking;
        support::Signal lastRan;
        std::latch allInserted(1);
        this->queue->insert(this->script.step('[', [&] { blocking.post(), allInserted.wait(); }), 0);
        ASSERT_TRUE(blocking.await());
        for (int number = 0; number < kCommands; ++number) {
            unsigned const priority = (number * 7 + round) % kPriorities;
            expected.emplace_back(priority, number);
            this->queue->insert(
                this->script.calling([&ran, number](auto&, int&) { return ran.push_back(number), true; }), priority);
        }
        this->queue->insert(this->script.step('.', [&] { lastRan.post(); }), kPriorities);
        allInserted.count_down();
        ASSERT_TRUE(lastRan.await());
        std::stable_sort(expected.begin(), expected.end(),
                         [](auto const& a, auto const& b) { return a.first < b.first; });
        std::vector<int> order;
        for (auto const& [priority, number] : expected)
            order.push_back(number);
        EXPECT_EQ(std::exchange(ran, {}), order);
    }
    EXPECT_EQ(this->traceAfterDestruction(), "([.[.)");
}

TYPED_TEST(WorkerThreadQueue, ExecutesNothingAfterAFailedInitialisation)
{
    auto const endThread = [] { OS().threads().endCurrentThread(); };
    for (auto const& init :
         {this->script.failing('('), this->script.step('(', fail), this->script.step('(', endThread)}) {
        this->start(init, this->script.step(')'));
        EXPECT_FALSE(this->queue->threadRunning());
        this->queue->insert(this->script.step('a'), 0);
        EXPECT_EQ(this->traceAfterDestruction(), "(");
    }
    EXPECT_EQ(this->log.take(), "Warning: WorkerTheadQueue init command threw an execption.\n");
}

TYPED_TEST(WorkerThreadQueue, ItsThreadsBodyTellsOfAFailedInitialisation)
{
    this->start(this->script.failing('('), this->script.step(')'));
    EXPECT_FALSE(this->queue->threadRunning());
    EXPECT_EQ(this->queue->theThreadProc(), 999);
    EXPECT_EQ(this->queue->launchThreadProc(nullptr), iThread::eExecRC::ok);
}

TYPED_TEST(WorkerThreadQueue, HandsASubclassEachCommandEvenWithoutAContext)
{
    using Base = QvCmdProcessors::WorkerThreadQueue<TypeParam>;
    struct Watcher : Base {
        using Base::Base;
        bool executeCommand(typename Base::Item&, QvDC::NoCtx&) override
        {
            seen->post();
            return true;
        }
        support::Signal* seen = nullptr;
    };
    support::Signal seen;
    QvDC::NullCommand<QvDC::NoCtx, TypeParam> const nothing;
    Watcher watcher("Worker", nothing, nothing, iThread::ePriority::normal, 0, false);
    watcher.seen = &seen;
    watcher.insert(nothing, 0);
    EXPECT_TRUE(seen.await());
}

TYPED_TEST(WorkerThreadQueue, LogsAnExceptionAndCarriesOn)
{
    this->start(this->script.step('('), this->script.step(')', fail));
    this->queue->insert(this->script.step('a', fail), 0);
    this->queue->insert(this->script.step('b'), 0);
    EXPECT_EQ(this->traceAfterDestruction(), "(ab)");
    EXPECT_EQ(this->log.take(), "Warning: WorkerTheadQueue queued command threw an execption.\n"
                                "Warning: WorkerTheadQueue final command threw an execption.\n");
}

TYPED_TEST(WorkerThreadQueue, IgnoresInsertsOnceItsDestructionHasBegun)
{
    auto const late = this->script.step('l');
    QvCmdProcessors::WorkerThreadQueue<TypeParam, int>* queue = nullptr;
    auto const insertLate = [&] {
        queue->insert(late, 0);
        EXPECT_EQ(late.getRep()->refCount(), 1u);
    };
    this->start(this->script.step('('), this->script.step(')', insertLate));
    queue = &*this->queue;
    EXPECT_EQ(this->traceAfterDestruction(), "()");
}

TYPED_TEST(WorkerThreadQueue, MissesNoWakeAndRunsEachCommandWithItsOwnContext)
{
    constexpr int kThreads = 3;
    constexpr int kRounds = 300;
    std::vector<std::atomic<int>> latest(kThreads);
    auto const record = this->script.calling([&](auto&, int& context) {
        auto& round = latest[context % kThreads];
        EXPECT_EQ(++round, context / kThreads);
        return true;
    });
    auto const insertAndWait = [&](int number) {
        for (int round = 1; round <= kRounds; ++round) {
            this->queue->insert(record, 0, round * kThreads + number);
            while (latest[number] < round)
                std::this_thread::yield();
        }
    };
    this->start(this->script.step('('), this->script.step(')'));
    {
        std::vector<std::jthread> threads;
        for (int number = 0; number < kThreads; ++number)
            threads.emplace_back(insertAndWait, number);
    }
    EXPECT_EQ(this->traceAfterDestruction(), "()");
}

}  // namespace
