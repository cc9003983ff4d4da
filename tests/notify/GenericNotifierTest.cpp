#include "ruv/misc/notify/GenericNotifier.h"

#include "tests/support/Blocking.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Test.h"

#include <algorithm>
#include <cstdint>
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

TEST_F(Notification, ARegistrationThatRunsOutOfMemoryEndsNoOtherOfTheSameStamp)
{
    IntNotifier::Client const client(listener('a'), kAny);
    Guard const first = notifier.registerInternal(client);

    Guard second;
    for (std::size_t allowance = 0; !second; ++allowance) {
        try {
            support::FailingAllocator const allocator(allowance);
            second = notifier.registerInternal(client);
        } catch (Qv::Exception::BadAlloc const&) {
            EXPECT_EQ(issue(1), "a1");
        }
    }
    EXPECT_EQ(issue(2), "a2a2");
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

/// The delivery rules at their plainest: a delivery walks the records by index, and only the outermost one sweeps.
class ModelNotifier {
public:
    void add(int listener, int type)
    {
        records_.push_back({listener, type, depth_ == 0 ? kActive : kAdded});
        deferred_ = deferred_ || depth_ != 0;
    }

    void remove(int listener)
    {
        auto const record = std::find_if(records_.begin(), records_.end(), [&](auto& r) { return r.id == listener; });
        if (record == records_.end())
            return;
        if (depth_ == 0) {
            records_.erase(record);
        } else {
            record->state = kRemoved;
            deferred_ = true;
        }
    }

    void issue(int type)
    {
        ++depth_;
        for (std::size_t i = 0; i < records_.size(); ++i) {
            Record const record = records_[i];
            if (record.state == kActive && (record.type == type || record.type == kAny || type == kAny))
                onCall(record.id);
        }
        if (--depth_ == 0 && std::exchange(deferred_, false)) {
            std::erase_if(records_, [](auto& r) { return r.state == kRemoved; });
            for (Record& record : records_)
                record.state = kActive;
        }
    }

    std::size_t size() const { return records_.size(); }

    std::function<void(int)> onCall;

private:
    enum { kActive, kAdded, kRemoved };
    struct Record {
        int id, type, state;
    };

    std::vector<Record> records_;
    int depth_ = 0;
    bool deferred_ = false;
};

/// The same operations on the notifier itself. Listener n holds guard n.
class RealNotifier {
public:
    void add(int listener, int type)
    {
        guards_.resize(std::max(guards_.size(), std::size_t(listener) + 1));
        auto const called = [this, listener](int) {
            onCall(listener);
            return 0;
        };
        guards_[std::size_t(listener)] = notifier_.addListener(called, type);
    }

    void remove(int listener) { guards_[std::size_t(listener)] = nullptr; }
    void issue(int type) { notifier_.issueNotification(type, type); }
    std::size_t size() const { return notifier_.numClients(); }

    std::function<void(int)> onCall;

private:
    IntNotifier notifier_;
    std::vector<Guard> guards_;
};

/// Registers, releases and issues at random, also from within listeners, and gives the listeners called in order.
template <class Notifier>
std::vector<int> playOn(std::uint64_t seed)
{
    auto const draw = [seed](std::uint64_t step) {  // splitmix64
        std::uint64_t z = seed * 0x9E3779B97F4A7C15u + step;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    };
    constexpr int kTypes[] = {kAny, kRed, kBlue};
    Notifier notifier;
    std::vector<int> heard;
    int listeners = 0;
    int depth = 0;
    auto const act = [&](std::uint64_t const roll, int self) {
        int const type = kTypes[roll / 100 % 3];
        int const other = listeners != 0 ? static_cast<int>(roll / 300 % unsigned(listeners)) : -1;
        unsigned const choice = roll % 100;
        bool const inListener = self >= 0;
        if (choice < (inListener ? 5 : 30)) {
            notifier.add(listeners++, type);
        } else if (choice < 50 && other >= 0) {
            notifier.remove(other);
        } else if (choice < 55 && inListener) {
            notifier.remove(self);
        } else if (choice < (inListener ? 60 : 90) && depth < 3) {
            ++depth;
            notifier.issue(type);
            --depth;
        }
    };
    notifier.onCall = [&](int self) {
        heard.push_back(self);
        if (heard.size() < 5'000)
            act(draw(heard.size()), self);
    };
    for (std::uint64_t step = 0; step < 400; ++step)
        act(draw(~step), -1);
    heard.push_back(-static_cast<int>(notifier.size()));
    return heard;
}

TEST(GenericNotifier, DeliversAsThePlainModelDoes)
{
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        auto const expected = playOn<ModelNotifier>(seed);
        ASSERT_GT(expected.size(), 100u);
        EXPECT_EQ(playOn<RealNotifier>(seed), expected);
    }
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
