#include "ruv/misc/tasks/CommandQueue.h"

#include "tests/support/FailingAllocator.h"
#include "tests/tasks/CommandScript.h"

#include <string_view>
#include <thread>
#include <vector>

namespace {

using QvCmdProcessors::Queue;
using QvDC::ThreadSafetyTraits::ThreadSafe;

template <class Traits>
struct CommandQueue : testing::Test {
    CommandScript<Traits> script;
    Queue<Traits> queue{true};

    /// Queues a failing command for each digit, with that priority. Gives what `operation` ran, '|', and what it left.
    std::string split(bool prioritised, std::string_view digits, std::function<void(Queue<Traits>&)> const& operation)
    {
        Queue<Traits> filled(prioritised);
        for (char const digit : digits)
            filled.insert(script.failing(digit), digit - '0');
        operation(filled);
        std::string const ran = script.takeTrace();
        std::size_t const size = filled.size();
        filled.executeAll();
        std::string const left = script.takeTrace();
        EXPECT_EQ(size, left.size());
        return ran + '|' + left;
    }
};

TYPED_TEST_SUITE(CommandQueue, BothTraits);

TYPED_TEST(CommandQueue, TakesFromTheRightEndUpToTheBound)
{
    struct Case {
        std::function<void(Queue<TypeParam>&)> operation;
        char const* prioritised;
        char const* plain;
    };
    for (Case const& each : std::vector<Case>{
             {[](auto& queue) { EXPECT_FALSE(queue.executeHead()); }, "1|257", "2|715"},
             {[](auto& queue) { queue.executeAll(); }, "1257|", "2715|"},
             {[](auto& queue) { queue.executePriorityAtLeast(2); }, "12|57", "2|715"},
             {[](auto& queue) { queue.executePriorityLessThan(4); }, "75|12", "5|271"},
             {[](auto& queue) { queue.executePriorityLessThan(5); }, "7|125", "|2715"},
             {[](auto& queue) { queue.flushHead(); }, "|257", "|715"},
             {[](auto& queue) { queue.flushAll(); }, "|", "|"},
             {[](auto& queue) { queue.flushPriorityAtLeast(2); }, "|57", "|715"},
             {[](auto& queue) { queue.flushPriorityLessThan(2); }, "|12", "|271"},
         }) {
        EXPECT_EQ(this->split(true, "2715", each.operation), each.prioritised);
        EXPECT_EQ(this->split(false, "2715", each.operation), each.plain);
        EXPECT_EQ(this->split(true, "", each.operation), "|");
    }
}

TYPED_TEST(CommandQueue, KeepsEqualsInOrderAndRunsWhatACommandInserts)
{
    this->queue.insert(this->script.step('z'), ~0u);
    this->queue.insert(this->script.step('a', [&] { this->queue.insert(this->script.step('c'), 1); }), 1);
    this->queue.insert(this->script.step('b'), 1);
    this->queue.executeAll();
    EXPECT_EQ(this->script.takeTrace(), "abcz");
}

TYPED_TEST(CommandQueue, KeepsTheRestWhenACommandThrows)
{
    auto const thrower = this->script.step('a', [] { throw std::logic_error("failed"); });
    this->queue.insert(thrower, 0);
    this->queue.insert(this->script.step('b'), 0);
    EXPECT_THROW(this->queue.executeAll(), std::logic_error);
    EXPECT_EQ(thrower.getRep()->refCount(), 1u);
    this->queue.executeAll();
    EXPECT_EQ(this->script.takeTrace(), "ab");
}

TYPED_TEST(CommandQueue, LetsTheDestructorsOfDiscardedCommandsUseIt)
{
    auto const late = this->script.step('l');
    {
        Queue<TypeParam> queue(true);
        auto const meddle = [&] {
            queue.flushAll();
            queue.insert(late, 0);
        };
        queue.insert(this->script.onRelease(meddle), 1);
        queue.insert(this->script.onRelease(meddle), 2);
        queue.flushPriorityLessThan(0);
        EXPECT_EQ(queue.size(), 1u);
        queue.insert(this->script.onRelease(meddle), 1);
    }
    EXPECT_EQ(late.getRep()->refCount(), 1u);
    EXPECT_EQ(this->script.takeTrace(), "");
}

TYPED_TEST(CommandQueue, RefusesToExecuteFromAReleaseOnlyUnderItsLock)
{
    std::string refusal;
    auto const reenter = [&] {
        try {
            this->queue.executeHead();
        } catch (std::runtime_error const& error) {
            refusal = error.what();
        }
    };
    this->queue.insert(this->script.onRelease(reenter), 0);
    this->queue.insert(this->script.step('a'), 0);
    this->queue.executeHead();
    EXPECT_EQ(refusal, "");

    this->queue.insert(this->script.onRelease(reenter), 0);
    this->queue.insert(this->script.step('b'), 0);
    this->queue.executeAll();
    EXPECT_EQ(refusal, TypeParam::kLocks ? "Recusive access to lock forbidden." : "");
    EXPECT_EQ(this->script.takeTrace(), "ab");
}

TYPED_TEST(CommandQueue, PassesItsCallersContextAndAllocatesNothingAfterWarmUp)
{
    CommandScript<TypeParam, int> script;
    Queue<TypeParam, int> queue(true);
    auto const increment = script.calling([](auto&, int& count) { return ++count > 0; });
    int count = 0;
    auto const cycle = [&] {
        for (unsigned priority = 0; priority < 4; ++priority)
            queue.insert(increment, priority);
        queue.executeHead(count);
        queue.executePriorityAtLeast(1, count);
        queue.executePriorityLessThan(2, count);
        queue.executeAll(count);
    };
    cycle();
    support::FailingAllocator const allocator;
    cycle();
    EXPECT_EQ(allocator.requests(), 0u);
    EXPECT_EQ(count, 8);
}

TEST(ThreadSafeCommandQueue, RunsEachItemOnceAmongManyThreads)
{
    constexpr unsigned kThreads = 4;
    constexpr unsigned kRounds = 5'000;
    CommandScript<ThreadSafe> script;
    auto const command = script.step('a');
    Queue<ThreadSafe> queue(true);
    auto const insertAndExecute = [&] {
        for (unsigned round = 1; round <= kRounds; ++round) {
            queue.insert(command, round % 3);
            if (round % 10 == 0)
                queue.executeAll();
        }
    };
    {
        std::vector<std::jthread> threads;
        while (threads.size() < kThreads)
            threads.emplace_back(insertAndExecute);
    }
    EXPECT_EQ(script.takeTrace().size(), kThreads * kRounds);
}

}  // namespace
