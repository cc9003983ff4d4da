#include "ruv/misc/tasks/PooledObject.h"
#include "ruv/misc/tasks/PooledStdAllocator.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Test.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <latch>
#include <memory>
#include <mutex>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

struct Widget : Qv::PooledObject<Widget> {
    explicit Widget(int number = 0) : value(number)
    {
        if (number < 0)
            throw std::invalid_argument("negative");
    }
    virtual ~Widget() = default;
    int volatile value;
};

template <class T>
std::uint32_t freeBlocks()
{
    return Qv::Private::StackHolder<T>::getStack().count();
}

std::uintptr_t addressOf(void const* object)
{
    return reinterpret_cast<std::uintptr_t>(object);
}

TEST(BlockPool, ReusesTheBlockThatWasReturnedLast)
{
    auto first = std::make_unique<Widget>();
    auto second = std::make_unique<Widget>();
    auto const lastReturned = addressOf(second.get());
    EXPECT_EQ(freeBlocks<Widget>(), 0u);
    first.reset();
    second.reset();
    EXPECT_EQ(freeBlocks<Widget>(), 2u);

    EXPECT_THROW(std::make_unique<Widget>(-1), std::invalid_argument);
    first = std::make_unique<Widget>();
    EXPECT_EQ(addressOf(first.get()), lastReturned);
    EXPECT_EQ(freeBlocks<Widget>(), 1u);
}

TEST(BlockPool, PublishesItsFreeListAndItsTraitsUnderTheNamesOfTheirTypes)
{
    struct Gadget : Qv::PooledObject<Gadget> {};
    using Stack = Qv::LockFree::Stack<Gadget>;
    using Traits = Qv::PooledObjectDebug::NullTraits<Gadget>;
    delete new Gadget;

    auto const published = []<class X>(X*) {
        return Qv::NamedObjectsNamespace::getGlobalNamespaceInstance().findOrCreate_(
            typeid(X), typeid(X).name(), []() -> void* { throw std::logic_error("not made yet"); });
    };
    void* const stack = published(static_cast<Stack*>(nullptr));
    void* const traits = published(static_cast<Traits*>(nullptr));
    EXPECT_EQ(stack, &Qv::Private::StackHolder<Gadget>::getStack());
    EXPECT_EQ(traits, (&Qv::Private::DebugTraitsHolder<Gadget, Qv::PooledObjectDebug::NullTraits>::getDT()));
}

TEST(BlockPool, LeavesLargerSubclassesToTheGlobalAllocatorAndHonoursAlignment)
{
    struct Large : Widget {
        std::array<char, 500> bytes = {};
    };
    struct alignas(256) Aligned : Widget {};
    struct alignas(256) AlignedAndPooled : Qv::PooledObject<AlignedAndPooled> {};

    std::unique_ptr<Widget> widget = std::make_unique<Large>();
    widget = std::make_unique<Aligned>();
    EXPECT_EQ(addressOf(widget.get()) % 256, 0u);
    widget.reset();
    EXPECT_EQ(freeBlocks<Widget>(), 0u);

    EXPECT_EQ(addressOf(std::make_unique<AlignedAndPooled>().get()) % 256, 0u);
    EXPECT_EQ(freeBlocks<AlignedAndPooled>(), 1u);
}

TEST(BlockPool, NeverGivesOneBlockToTwoThreads)
{
    constexpr int kThreads = 6;
    auto const churn = [](int number) {
        for (int round = 0; round < 30'000; ++round) {
            auto first = std::make_unique<Widget>(number);
            auto const second = std::make_unique<Widget>(number + kThreads);
            ASSERT_EQ(int{first->value}, number);
            first.reset();
            ASSERT_EQ(int{second->value}, number + kThreads);
        }
    };
    {
        std::vector<std::jthread> threads;
        for (int number = 0; number < kThreads; ++number)
            threads.emplace_back(churn, number);
    }
    EXPECT_LE(freeBlocks<Widget>(), 2u * kThreads);
}

TEST(BlockPool, PassesTheBlocksThatOneThreadReturnsToAnotherAndCountsThemWherever)
{
    constexpr std::uint32_t kWidgets = 1000;
    std::vector<Widget*> made;
    std::jthread([&] {
        for (std::uint32_t i = 0; i < kWidgets; ++i)
            made.push_back(new Widget(static_cast<int>(i)));
    }).join();
    std::set<std::uintptr_t> const returned = [&] {
        std::set<std::uintptr_t> addresses;
        for (Widget* widget : made)
            addresses.insert(addressOf(widget));
        return addresses;
    }();

    std::latch counted(1);
    std::jthread returner([&] {
        for (Widget* widget : made)
            delete widget;
        EXPECT_EQ(freeBlocks<Widget>(), kWidgets);
        counted.wait();
    });
    counted.count_down();
    returner.join();
    EXPECT_EQ(freeBlocks<Widget>(), kWidgets);

    std::vector<std::unique_ptr<Widget>> reused;
    for (std::uint32_t i = 0; i < kWidgets; ++i) {
        reused.push_back(std::make_unique<Widget>());
        EXPECT_TRUE(returned.contains(addressOf(reused.back().get())));
    }
    EXPECT_EQ(freeBlocks<Widget>(), 0u);
}

TEST(BlockPool, NeverGivesOneBlockToTwoThreadsThatPassObjectsOn)
{
    constexpr int kWidgets = 50'000;
    std::mutex lock;
    std::condition_variable arrived;
    std::deque<Widget*> passed;
    std::jthread const taker([&] {
        for (int expected = 0; expected < kWidgets; ++expected) {
            std::unique_lock held(lock);
            arrived.wait(held, [&] { return !passed.empty(); });
            std::unique_ptr<Widget> const widget(passed.front());
            passed.pop_front();
            held.unlock();
            ASSERT_EQ(int{widget->value}, expected);
        }
    });
    for (int number = 0; number < kWidgets; ++number) {
        auto* const widget = new Widget(number);
        std::scoped_lock const held(lock);
        passed.push_back(widget);
        arrived.notify_one();
    }
}

TEST(BlockPool, ReportsToTheLoggingHooksWithTheCountOfTheMoment)
{
    using Qv::PooledObjectDebug::LoggingTraits;
    Qv::PooledStdAllocator<long, Qv::PooledObjectAllocation::DefaultTraits, LoggingTraits> allocator;
    allocator.deallocate(allocator.allocate(1), 1);
    Qv::Private::DebugTraitsHolder<long, LoggingTraits>::getDT().setLogging(true);

    support::CapturedLog const log;
    allocator.deallocate(allocator.allocate(1), 1);
    allocator.deallocate(allocator.allocate(2), 2);
    EXPECT_EQ(std::regex_replace(log.console(), std::regex("l: |, block [^,]*"), ""),
              "before pop, 1 free\nafter pop, 0 free\nbefore push, 0 free\nafter push, 1 free\n");
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
TEST(BlockPool, LetsTheAddressSanitizerSeeAUseAfterRelease)
{
    Widget* const volatile widget = new Widget;
    delete widget;
    EXPECT_DEATH(widget->value = 1, "use-after-poison");
}
#endif
#endif

}  // namespace
