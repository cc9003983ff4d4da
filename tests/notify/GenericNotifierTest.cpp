#include "ruv/misc/notify/GenericNotifier.h"

#include "tests/support/Blocking.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Test.h"

#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Guard = Qv::Ptr<Qv::Guard>;
using IntNotifier = GenericNotifier<int>;

constexpr int kAny = NotifyMsgTypeDictionary::wildcardId;
constexpr int kRed = 100;
constexpr int kBlue = 101;

class Notification : public testing::Test {
protected:
    /// Notes its name and the event in `heard`, and then runs `action`.
    Qv::Ptr<IntNotifier::Callback> listener(char name, std::function<void(int)> const& action = {})
    {
        return new FunctionCallback<int>([this, name, action](int event) {
            heard += name + std::to_string(event);
            if (action)
                action(event);
            return 1;
        });
    }

    Guard listen(char name, std::function<void(int)> const& action = {})
    {
        return notifier.addListener(listener(name, action), kAny);
    }

    std::string issue(int event, int type = kAny)
    {
        heard.clear();
        notifier.call(event, type);
        return heard;
    }

    std::string heard;
    IntNotifier notifier;
};

TEST_F(Notification, MatchesEqualTypesAndTheWildcardOnEitherSide)
{
    EXPECT_FALSE(notifier.anyListeners(kAny));
    Guard a = notifier.registerNotification(listener('a'), kRed);
    EXPECT_TRUE(notifier.anyListeners(kRed));
    EXPECT_FALSE(notifier.anyListeners(kBlue));

    Guard const b = listen('b');
    Guard const c = notifier.registerNotification(listener('c'), kBlue);
    EXPECT_EQ(issue(1, kRed), "a1b1");
    EXPECT_EQ(issue(2, kBlue), "b2c2");
    EXPECT_EQ(issue(3), "a3b3c3");

    Guard copy = a;
    notifier.deregisterNotification(a);
    notifier.deregisterNotification(IdStamp());
    EXPECT_FALSE(a);
    EXPECT_EQ(issue(4), "a4b4c4");
    IntNotifier().deregisterNotification(copy);
    EXPECT_EQ(issue(5), "b5c5");
}

TEST_F(Notification, EachGuardEndsOnlyItsOwnRegistration)
{
    for (bool const earlierFirst : {true, false}) {
        SCOPED_TRACE(earlierFirst);
        Guard earlier = listen('a');
        Guard later = listen('b');
        Guard const kept = listen('c');
        (earlierFirst ? earlier : later) = nullptr;
        EXPECT_EQ(issue(1), earlierFirst ? "b1c1" : "a1c1");
        earlier = later = nullptr;
        EXPECT_EQ(issue(2), "c2");
    }
}

TEST_F(Notification, DefersAdditionsAndRemovalsToTheEndOfTheOutermostDelivery)
{
    Guard b, c, added;
    Guard const a = listen('a');
    b = listen('b', [&](int) {
        b = c = nullptr;
        added = listen('n');
        listen('x').decRef();
        notifier.call(2, kAny);
        notifier.call(3, kAny);
        EXPECT_EQ(notifier.numClients(), 6);
    });
    c = listen('c');
    Guard const d = listen('d');

    EXPECT_EQ(issue(1), "a1b1a2d2a3d3d1");
    EXPECT_EQ(notifier.numClients(), 3);
    EXPECT_EQ(issue(4), "a4d4n4");
}

TEST_F(Notification, ARemovedRecordCountsOnlyForTheWildcard)
{
    Guard a;
    a = listen('a', [&](int) {
        a = nullptr;
        EXPECT_TRUE(notifier.anyListeners(kAny));
        EXPECT_FALSE(notifier.anyListeners(kRed));
    });
    EXPECT_EQ(issue(1), "a1");
    EXPECT_FALSE(notifier.anyListeners(kAny));
}

TEST_F(Notification, IsInOrderAndUnlockedAfterAListenerThrows)
{
    Guard a, added;
    a = listen('a', [&](int) {
        a = nullptr;
        added = listen('n');
        throw std::runtime_error("listener");
    });
    Guard const b = listen('b');

    EXPECT_THROW(issue(1), std::runtime_error);
    EXPECT_EQ(heard, "a1");
    EXPECT_EQ(notifier.numClients(), 2);
    std::thread([&] { EXPECT_EQ(issue(2), "b2n2"); }).join();

    Guard const empty = notifier.addListener(std::function<int(int const&)>(), kAny);
    EXPECT_THROW(issue(3), std::bad_function_call);
}

TEST_F(Notification, ACallbackMayOwnGuardsOfItsNotifier)
{
    for (bool const duringDelivery : {false, true}) {
        SCOPED_TRACE(duringDelivery);
        Guard owner = listen('o', [before = listen('b'), after = listen('c')](int) {});
        Guard const remover = listen('r', [&](int) { owner = nullptr; });
        if (duringDelivery)
            issue(1);
        else
            owner = nullptr;
        EXPECT_EQ(issue(2), "r2");
        EXPECT_EQ(notifier.numClients(), 1);
    }
}

TEST_F(Notification, ACallbackMayOwnItsNotifier)
{
    auto owned = std::make_shared<IntNotifier>();
    std::weak_ptr<IntNotifier> const watched = owned;
    Guard guard = owned->addListener(listener('a', [owned](int) {}), kAny);
    owned.reset();
    EXPECT_FALSE(watched.expired());
    guard = nullptr;
    EXPECT_TRUE(watched.expired());
}

TEST_F(Notification, AGuardReleasesThroughTheVirtualOperationUntilItsNotifierDies)
{
    struct Watching : IntNotifier {
        explicit Watching(std::vector<IdStamp>& stamps) : released(stamps) {}

        void deregisterNotification(IdStamp const& stamp) override
        {
            released.push_back(stamp);
            throw std::runtime_error("kept inside the guard");
        }

        std::vector<IdStamp>& released;
    };
    std::vector<IdStamp> released;
    std::optional<Watching> watching(std::in_place, released);
    IntNotifier::Client const client(listener('a'), kAny);
    watching->registerInternal(client).decRef();

    Guard late = watching->addListener(listener('b', [owned = watching->registerInternal(client)](int) {}), kAny);
    EXPECT_FALSE(NotifierBase::hasOutlivedNotifier(*late));
    watching.emplace(released);
    EXPECT_TRUE(NotifierBase::hasOutlivedNotifier(*late));
    late = nullptr;

    EXPECT_EQ(released, std::vector{client.id()});
    EXPECT_EQ(client.callback.useCount(), 1u);
}

TEST_F(Notification, RegistrationsThatShareAStampEndEarliestFirst)
{
    IntNotifier::Client client(nullptr, kAny);
    std::vector<Guard> guards;
    for (char const name : {'a', 'b', 'c', 'd'}) {
        client.callback = listener(name);
        guards.push_back(notifier.registerInternal(client));
    }
    guards.pop_back();
    Guard const remover = listen('r', [&](int) { guards.resize(1); });

    EXPECT_EQ(issue(1), "b1c1d1r1");
    EXPECT_EQ(issue(2), "d2r2");
}

TEST_F(Notification, ADeliveryAllocatesNothingEvenWhenItSweeps)
{
    Guard a = listen('a');
    Guard const b = listen('b', [&](int) { a = nullptr; });

    support::FailingAllocator const allocator;
    notifier.issueNotification(1, kAny);
    EXPECT_EQ(allocator.requests(), 0u);
    EXPECT_EQ(notifier.numClients(), 1);
}

TEST_F(Notification, ARegistrationThatRunsOutOfMemoryLeavesNothingBehind)
{
    auto const callback = listener('a');
    notifier.addListener(callback, kAny).decRef();  // The first stamp reads the settings.

    Guard guard;
    for (std::size_t allowance = 0; !guard; ++allowance) {
        ASSERT_EQ(callback.useCount(), 1u);
        ASSERT_FALSE(notifier.hasClients());
        try {
            support::FailingAllocator const allocator(allowance);
            guard = notifier.addListener(callback, kAny);
        } catch (Qv::Exception::BadAlloc const&) {
            EXPECT_EQ(issue(1), "");
        }
    }
    EXPECT_EQ(issue(2), "a2");
}

TEST_F(Notification, AReleaseOnAnotherThreadWaitsForTheDelivery)
{
    std::atomic<bool> released = false;
    std::thread releaser;
    Guard b;
    Guard const a = listen('a', [&](int) {
        releaser = support::startBlocked([&] {
            b = nullptr;
            released = true;
        });
    });
    b = listen('b', [&](int) { EXPECT_FALSE(released); });

    EXPECT_EQ(issue(1), "a1b1");
    releaser.join();
    EXPECT_EQ(notifier.numClients(), 1);
}

TEST_F(Notification, ThreadsMayRegisterIssueAndCountAtOnce)
{
    auto const work = [&] {
        for (int round = 0; round < 500; ++round) {
            int calls = 0;
            Guard guard = notifier.addListener([&](int) { return ++calls; }, kAny);
            EXPECT_GE(notifier.numClients(), 1);
            notifier.issueNotification(round, kAny);
            guard = nullptr;
            EXPECT_GE(calls, 1);
        }
    };
    std::thread other(work);
    work();
    other.join();
    EXPECT_FALSE(notifier.hasClients());
}

TEST_F(Notification, AGuardMayBeReleasedWhileAnotherThreadDestroysItsNotifier)
{
    auto const callback = listener('a');
    for (int round = 0; round < 200; ++round) {
        auto dying = std::make_unique<IntNotifier>();
        Guard guard = dying->addListener(callback, kAny);
        std::thread destroyer([&] { dying.reset(); });
        guard = nullptr;
        destroyer.join();
    }
    EXPECT_EQ(callback.useCount(), 1u);
}

}  // namespace
