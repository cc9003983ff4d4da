#include "ruv/misc/core/ExceptionCount.h"
#include "ruv/misc/tasks/CompCmd.h"
#include "ruv/misc/tasks/ParamCmd.h"
#include "tests/support/FailingAllocator.h"
#include "tests/tasks/CommandScript.h"

#include <optional>
#include <stdexcept>
#include <thread>

#include <unistd.h>

namespace {

using QvDC::NoCtx;
using QvDC::ThreadSafetyTraits::ThreadSafe;

template <class Traits>
struct Commands : testing::Test {
    CommandScript<Traits> script;
    QvDC::NullCommand<NoCtx, Traits> const nothing;
    QvDC::Cmd<NoCtx, Traits> const uninitialised{};
    QvDC::CompCmd<NoCtx, Traits> list{true};

    /// The trace of an execution, then '+' for success or '-' for failure.
    std::string outcome(QvDC::Cmd<NoCtx, Traits> const& command)
    {
        bool const succeeded = run(command);
        return script.takeTrace() + (succeeded ? '+' : '-');
    }
};

TYPED_TEST_SUITE(Commands, BothTraits);

TYPED_TEST(Commands, AreEqualWhenSharedOrWhenNeitherIsValid)
{
    using Simple = typename CommandScript<TypeParam>::Simple;
    struct : QvDC::Receiver<Simple> {
        bool executeCommand(Simple&, NoCtx&) override { return true; }
    } receiver;
    EXPECT_FALSE(Simple(&receiver) == Simple(&receiver));
    EXPECT_FALSE(Simple().isValid() || Simple().isNullCommand());

    auto const command = this->script.step('a');
    auto copy = this->script.step('a');
    EXPECT_FALSE(copy == command);
    copy = command;
    EXPECT_TRUE(copy == command);
    EXPECT_EQ(command.getRep()->refCount(), 2u);

    EXPECT_TRUE(this->uninitialised == this->nothing);
    EXPECT_FALSE(this->uninitialised == command || command == this->uninitialised);
    EXPECT_TRUE(this->nothing.isNullCommand());
    EXPECT_FALSE(this->nothing.isValid() || this->uninitialised.isValid() || this->uninitialised.isNullCommand());
    EXPECT_EQ(this->outcome(this->nothing), "+");
}

TYPED_TEST(Commands, StopTheProcessWhenUninitialisedOrFailWhileACrashIsHandled)
{
    EXPECT_DEATH((dup2(STDERR_FILENO, STDOUT_FILENO), run(this->uninitialised)),
                 "Attempted to use unitinitalized QvDecoupler::Command!");
    countException();
    this->list.add(this->uninitialised, 0);
    this->list.add(this->script.step('a'), 0);
    EXPECT_EQ(this->outcome(this->list), "a-");
}

TYPED_TEST(Commands, OutliveTheirLastHandleUntilTheirExecutionEnds)
{
    typename CommandScript<TypeParam>::Simple command;
    command = this->script.calling([&](auto& self, NoCtx&) {
        auto const* const rep = self.getRep();
        command = self = {};
        return rep->refCount() == 1;
    });
    EXPECT_TRUE(run(command));

    bool released = false;
    std::optional<QvDC::CompCmd<NoCtx, TypeParam>> list(std::in_place, false);
    list->add(this->script.step('a', [&] { list.reset(); }), 0);
    list->add(this->script.step('b', [&] { EXPECT_FALSE(released); }), 0);
    list->add(this->script.onRelease([&] { released = true; }), 0);
    EXPECT_EQ(this->outcome(*list), "ab-");
    EXPECT_TRUE(released);
}

TYPED_TEST(Commands, ShareTheirParameterWithTheReceiver)
{
    using Counter = QvDC::ParamCmd<int, QvDC::NoTag, int, int&, TypeParam>;
    struct : QvDC::Receiver<Counter> {
        bool executeCommand(Counter& command, int& step) override { return (command.getParam() += step) > 0; }
    } receiver;

    Counter const counter(&receiver);
    EXPECT_EQ(counter.getParam(), 0);
    Counter(counter).setParam(5);
    int step = -3;
    EXPECT_TRUE(counter.execute(step));
    EXPECT_FALSE(counter.execute(step));
    EXPECT_EQ(counter.getParam(), -1);
}

TYPED_TEST(Commands, AllocateNothingAfterWarmUp)
{
    auto const makeAndRelease = [] {
        auto const list = std::make_unique<QvDC::CompCmd<NoCtx, TypeParam>>(true);
        list->add(typename CommandScript<TypeParam>::Simple(nullptr), 1);
        return run(list->clone());
    };
    makeAndRelease();
    support::FailingAllocator const allocator;
    makeAndRelease();
    EXPECT_EQ(allocator.requests(), 0u);
}

TYPED_TEST(Commands, RunInACompoundByPriorityOnlyWhenItIsOrdered)
{
    for (bool const ordered : {true, false}) {
        QvDC::CompCmd<NoCtx, TypeParam> list(ordered);
        EXPECT_EQ(this->outcome(list), "+");
        char letter = 'a';
        for (unsigned long const priority : {5ul, 1ul, 1ul << 40, 5ul, 0ul})
            list.add(this->script.step(letter++), priority);
        list.add(this->nothing, 2);
        EXPECT_EQ(this->outcome(list), ordered ? "ebadc+" : "abcde+");
    }
}

TYPED_TEST(Commands, StopACompoundAtAFailureOnlyWhenAskedAndAreSharedByItsClone)
{
    this->list.add(this->script.step('a'), 1);
    this->list.add(this->script.failing('b'), 3);
    this->list.add(this->script.step('c'), 4);
    EXPECT_EQ(this->outcome(this->list), "abc-");

    this->list.stopOnFailure(true);
    auto clone = this->list.clone();
    clone.add(this->script.step('x'), 2);
    EXPECT_EQ(this->outcome(clone), "axb-");
    EXPECT_EQ(this->outcome(this->list), "ab-");
}

TYPED_TEST(Commands, LeaveACompoundOneAtATime)
{
    auto const twice = this->script.step('a');
    this->list.add(twice, 1);
    this->list.add(this->uninitialised, 2);
    this->list.add(this->script.step('b'), 3);
    this->list.add(twice, 4);
    EXPECT_TRUE(this->list.remove(twice));
    EXPECT_TRUE(this->list.remove(this->nothing));
    EXPECT_FALSE(this->list.remove(this->nothing));
    EXPECT_EQ(this->outcome(this->list), "ba+");

    this->list.add(this->script.onRelease([&] { this->list.add(twice, 0); }), 0);
    this->list.flush();
    EXPECT_EQ(this->outcome(this->list), "a+");
}

TYPED_TEST(Commands, AreIgnoredByACompoundHandleThatIsNotValid)
{
    static_cast<QvDC::Cmd<NoCtx, TypeParam>&>(this->list) = this->nothing;
    this->list.add(this->script.step('a'), 0);
    this->list.stopOnFailure(true);
    this->list.flush();
    EXPECT_FALSE(this->list.stopOnFailure() || this->list.remove(this->nothing));
    EXPECT_TRUE(this->list.clone().isNullCommand());
}

TYPED_TEST(Commands, MayEditTheCompoundThatRunsThem)
{
    auto& list = this->list;
    auto const victim = this->script.step('v');
    QvDC::Cmd<NoCtx, TypeParam> editor;
    editor = this->script.step('e', [&] {
        EXPECT_TRUE(list.remove(editor) && list.remove(victim));
        EXPECT_FALSE(list.remove(victim));
        list.add(this->script.step('<'), 4);
        list.add(this->script.step('>'), 5);
        EXPECT_TRUE(run(list.clone()));
    });
    list.add(editor, 5);
    list.add(victim, 6);
    EXPECT_EQ(this->outcome(list), "e<>>+");
    EXPECT_EQ(victim.getRep()->refCount(), 1u);
    EXPECT_EQ(this->outcome(list), "<>+");
}

TYPED_TEST(Commands, MayFlushTheirCompoundFromANestedExecutionThatThrows)
{
    auto const skipped = this->script.step('s');
    bool nested = false;
    auto const recurse = [&] {
        if (std::exchange(nested, true)) {
            this->list.flush();
            throw std::runtime_error("inner");
        }
        EXPECT_THROW(run(this->list), std::runtime_error);
    };
    this->list.add(this->script.step('r', recurse), 0);
    this->list.add(skipped, 1);
    EXPECT_EQ(this->outcome(this->list), "rr+");
    EXPECT_EQ(skipped.getRep()->refCount(), 1u);
}

TEST(ThreadSafeCommand, ExecutesOnOneThreadAtATime)
{
    constexpr int kRounds = 5'000;
    CommandScript<ThreadSafe> script;
    auto const command = script.step('a');
    QvDC::CompCmd<> list(true);
    auto const hammer = [&] {
        for (int round = 0; round < kRounds; ++round) {
            run(command);
            list.add(QvDC::NullCommand<>(), round);
            EXPECT_TRUE(run(list) && list.remove(QvDC::NullCommand<>()));
        }
    };
    std::thread other(hammer);
    hammer();
    other.join();
    EXPECT_EQ(script.takeTrace().size(), 2u * kRounds);
}

}  // namespace
