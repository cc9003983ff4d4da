/*
 * Runs value servers together with their managers, listeners, clients and observers, and compares
 * the exact order of what they were told. The callbacks append short words to one shared string,
 * which a test reads and empties between steps. A value assigned to a server first goes to its
 * manager, which may change or refuse it, and is then announced; setValue skips the manager.
 * Several tests cover servers, managers and clients that go away or leave while others are still
 * attached to them.
 */
#include "ruv/misc/notify/MultiValClient.h"
#include "ruv/misc/notify/ValObserver.h"
#include "tests/support/Test.h"

#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace {

// The callbacks of clients and receivers hold their addresses, so copying one would leave a copy that nobody calls.
static_assert(!std::is_copy_constructible_v<ValClient<int>> && !std::is_copy_assignable_v<ValClient<int>>);
static_assert(!std::is_copy_constructible_v<MultiValClient<int>> && !std::is_copy_assignable_v<MultiValClient<int>>);
static_assert(!std::is_copy_constructible_v<ValClientReceiver<int>>);
static_assert(!std::is_copy_constructible_v<ValObserver<double>>);
static_assert(std::is_copy_constructible_v<ValServer<int>> && std::is_copy_assignable_v<ValServer<int>>);

constexpr int kAny = NotifyMsgTypeDictionary::wildcardId;

/// What the objects below were told, in order.
std::string told;

// Emptying the string here lets each expectation cover only what happened since the previous one.
std::string takeTold()
{
    return std::exchange(told, {});
}

/// Refuses negative values, and cuts the others to 100.
struct Limiter : ValManagerBase<int> {
    // The server stores what this leaves in value, so 250 becomes 100 and is accepted, while -1
    // stays -1 and is refused.
    bool requestValChange(ValServer<int>*, int& value) override
    {
        value = std::min(value, 100);
        return value >= 0;
    }
    void releaseServer(ValServer<int>*) override { told += "released "; }

    void announce(char const* text) { call(NotifyMsg(text, nullptr), kAny); }
};

/// Notes each event as value/kind/code.
Qv::Ptr<Qv::Guard> watch(ValServer<int>& server)
{
    // Kind 0 reports a stored value, 1 a coming change with the old value still in place, and 2
    // the end of the server. "100/0/4" is thus 100 stored with change code 4, the one that
    // assignment and updateAndNotify use.
    return server.addListener(
        [](ValServerEvent<int> const& event) {
            told += std::to_string(event.value) + '/' + std::to_string(static_cast<int>(event.kind)) + '/' +
                    std::to_string(static_cast<int>(event.changeType)) + ' ';
            return 0;
        },
        NotifyMsgTypeDictionary::pollId);
}

// The using-declaration for operator= is needed because the assignment operators that the compiler
// declares for this struct would otherwise hide the inherited ones.
struct Single : ValClient<int> {
    using ValClient::operator=;
    using ValClient::ValClient;

    void valChangedNtfy() override { told += "now" + std::to_string(getServerValue()) + ' '; }
    void valPreChangedNtfy() override { told += "was" + std::to_string(getServerValue()) + ' '; }
};

struct Multi : MultiValClient<int> {
    void valChangedNtfy(ValServer<int>* server) override { told += std::to_string(server->getValue()) + ' '; }
    void startBatchOp(ValManagerBase<int>* manager) override { noteBatch("start ", manager); }
    void endBatchOp(ValManagerBase<int>* manager) override { noteBatch("end ", manager); }

    void noteBatch(char const* step, ValManagerBase<int>* manager)
    {
        told += step;
        lastManager = manager;
    }

    ValManagerBase<int>* lastManager = nullptr;
};

class Values : public testing::Test {
protected:
    // A server that dies with a manager set still writes "released ", so the teardown of the
    // previous test can leave text behind.
    Values() { told.clear(); }

    // Declared before the servers and so destroyed after them, which lets a dying server still
    // call its manager.
    Limiter limiter;
    ValServer<int> server;
    ValServer<int> other{50};
};

TEST_F(Values, AnUpdateAsksTheManagerAndAnnouncesEvenAnEqualValue)
{
    auto const guard = watch(server);
    server = 0;
    server.setManager(&limiter);
    EXPECT_TRUE(server.updateAndNotify(250));
    EXPECT_FALSE(server.updateAndNotify(-1));
    EXPECT_EQ(server.getValue(), 100);
    server = other;
    EXPECT_EQ(takeTold(), "0/0/4 100/0/4 50/0/4 ");

    // Setting the same manager again still releases the server once, and leaves it attached.
    server.setManager(&limiter);
    EXPECT_EQ(takeTold(), "released ");
    EXPECT_EQ(server.getManager(), &limiter);

    ValServer<int> const copy = server;
    EXPECT_TRUE(copy == other);
    EXPECT_FALSE(copy.hasClients());
    EXPECT_EQ(copy.getManager(), nullptr);
}

TEST_F(Values, AManagerThatThrowsLeavesTheValueAndTheListenersAlone)
{
    struct Throwing : Limiter {
        bool requestValChange(ValServer<int>*, int&) override { throw std::runtime_error("manager"); }
    };
    Throwing manager;
    server.setValue(5, DataChangeType::single, false);
    auto const guard = watch(server);
    server.setManager(&manager);

    EXPECT_THROW(server = 6, std::runtime_error);
    EXPECT_EQ(server.getValue(), 5);
    // The manager is a local that dies before the fixture's server, so it must be detached here,
    // or the server would call a dead object at its own end.
    server.setManager(nullptr);
    EXPECT_EQ(takeTold(), "released ");
}

TEST_F(Values, ADirectStoreBypassesTheManagerAndForetellsOnlyTwoCodes)
{
    auto const guard = watch(server);
    server.setManager(&limiter);
    // Codes 0 to 5 store -1 to -6, although the limiter refuses negative values. Only 0 and 3
    // bring a notice beforehand, as in "0/1/0 -1/0/0", where the first value is the old one.
    for (int code = 0; code <= 5; ++code)
        server.setValue(-1 - code, DataChangeType{code}, true);
    EXPECT_EQ(takeTold(), "0/1/0 -1/0/0 -2/0/1 -3/0/2 -3/1/3 -4/0/3 -5/0/4 -6/0/5 ");

    server.setValue(200, DataChangeType::single, false);
    // A write through the reference tells nobody, just like the false above.
    ++server.getDataRef();
    EXPECT_EQ(takeTold(), "");
    EXPECT_EQ(server.getValue(), 201);
}

TEST_F(Values, ADyingServerLeavesItsManagerAndThenTellsAllItsListeners)
{
    std::optional<ValServer<int>> dying(std::in_place, 7);
    dying->setManager(&limiter);
    std::vector guards{watch(*dying)};
    // This makes 65,536 listeners, one more than a 16-bit counter can hold. The first one, which
    // writes the text, must still hear of the end.
    while (guards.size() < 65'536)
        guards.push_back(dying->addListener([](ValServerEvent<int> const&) { return 0; }, kAny));

    *dying = 8;
    // The manager is released before the listeners hear of the death, and their last event still
    // carries the value 8.
    dying.reset();
    EXPECT_EQ(takeTold(), "8/0/4 released 8/2/4 ");
}

TEST_F(Values, TheLastServerIsKnownOnlyWhileItsValueIsMade)
{
    struct Probe {
        Probe() : sawServer(LastValServer::getLastValServer() != nullptr) {}
        bool operator==(Probe const&) const = default;

        bool sawServer;
    };
    struct Unmakeable {
        Unmakeable() { throw std::runtime_error("value"); }
        bool operator==(Unmakeable const&) const = default;
    };

    EXPECT_EQ(LastValServer::getLastValServer(), nullptr);
    EXPECT_TRUE(ValServer<Probe>().getValue().sawServer);
    // The constructor of the value throws here, and the record of the last server must be cleared
    // on that way out too.
    EXPECT_THROW(ValServer<Unmakeable>(), std::runtime_error);
    EXPECT_EQ(LastValServer::getLastValServer(), nullptr);
}

/// What a server of a number type holds before its first store, made on memory that held something else.
template <class T>
T firstValueOnUsedMemory()
{
    alignas(ValServer<T>) unsigned char storage[sizeof(ValServer<T>)];
    // A non-zero pattern exposes a value left uninitialised, where fresh memory might happen to be
    // zero.
    std::memset(storage, 0xA5, sizeof storage);
    // Without parentheses this is default-initialisation, so no zero-filling by the language can
    // hide a missing initialiser.
    auto* const server = new (storage) ValServer<T>;
    T const value = server->getValue();
    server->~ValServer();
    return value;
}

TEST(ValServer, ANumberStartsAtZero)
{
    EXPECT_EQ(firstValueOnUsedMemory<int>(), 0);
    EXPECT_EQ(firstValueOnUsedMemory<unsigned>(), 0u);
    EXPECT_EQ(firstValueOnUsedMemory<long>(), 0L);
    EXPECT_EQ(firstValueOnUsedMemory<unsigned long>(), 0UL);
    EXPECT_EQ(firstValueOnUsedMemory<float>(), 0.0f);
    EXPECT_EQ(firstValueOnUsedMemory<double>(), 0.0);
    EXPECT_FALSE(firstValueOnUsedMemory<bool>());
}

TEST_F(Values, AClientFollowsOneServerAndAssignsThroughIt)
{
    Single client(&server);
    server.setManager(&limiter);
    // The assignment yields what the server holds afterwards: 100 for the cut 250, and 100 again
    // for the refused -1, which calls nobody.
    EXPECT_EQ(client = 250, 100);
    EXPECT_EQ(client = -1, 100);
    server.setValue(3, DataChangeType::single, true);
    EXPECT_EQ(takeTold(), "now100 was100 now3 ");

    client.registerWith(&other);
    server = 1;
    other = 2;
    EXPECT_EQ(takeTold(), "now2 ");

    client.registerWith(nullptr);
    EXPECT_FALSE(other.hasClients());
    EXPECT_EQ(client = 9, 9);
    EXPECT_EQ(client.getServerValue(), 0);
}

TEST_F(Values, ADisabledClientHearsNothingButStillDropsADeadServer)
{
    std::optional<ValServer<int>> dying(std::in_place);
    Single client(&*dying);
    // Enabling is a switch, not a count: one disable after this extra enable still silences the
    // client.
    client.enable();
    client.disable();
    dying->setValue(1, DataChangeType::single, true);
    client.enable();
    *dying = 2;
    client.disable();
    dying.reset();

    EXPECT_EQ(takeTold(), "now2 ");
    EXPECT_EQ(client.getValServer(), nullptr);
}

TEST_F(Values, AMultiClientHasAReceiverForEachRegistration)
{
    {
        Multi client;
        // The null adds no receiver, while the server given twice gets two, so one change is told
        // as "1 1".
        for (ValServer<int>* const followed : {&server, &other, static_cast<ValServer<int>*>(nullptr), &server})
            client.registerWith(followed);
        server.setValue(1, DataChangeType::single, true);
        other = 2;
        // Drops one registration only, the earlier one, so other comes before server in the order
        // checked below.
        EXPECT_TRUE(client.deregisterFrom(&server));
        server = 3;
        EXPECT_EQ(takeTold(), "1 1 2 3 ");

        {
            ValServer<int> dying;
            client.registerWith(&dying);
        }
        // The receiver of the dead server is gone, so the count is back at 2, and positions other
        // than 0 and 1 give null.
        EXPECT_EQ(client.getNumServers(), 2);
        EXPECT_EQ(client.getValServer(0), &other);
        EXPECT_EQ(client.getValServer(1), &server);
        EXPECT_EQ(client.getValServer(2), nullptr);
        EXPECT_EQ(client.getValServer(-1), nullptr);
    }
    EXPECT_FALSE(server.hasClients());
}

TEST_F(Values, HandlersMayMoveOrDropTheirOwnRegistrations)
{
    struct Moving : ValClient<int> {
        void valChangedNtfy() override
        {
            told += "moved ";
            // This leaves the old server while it is still calling its clients, so its walk over
            // them must survive such a change.
            registerWith(next);
        }

        ValServer<int>* next = nullptr;
    };
    struct Leaving : MultiValClient<int> {
        void valChangedNtfy(ValServer<int>* left) override
        {
            told += "left ";
            deregisterFrom(left);
        }
    };

    Moving moving;
    moving.next = &other;
    moving.registerWith(&server);
    Leaving leaving;
    leaving.registerWith(&server);
    // Each call drops one registration, so it takes two, "left left", to be rid of both.
    leaving.registerWith(&server);

    server = 1;
    EXPECT_EQ(takeTold(), "moved left left ");
    EXPECT_FALSE(server.hasClients());
    EXPECT_EQ(leaving.getNumServers(), 0);
    server = 2;
    other = 3;
    EXPECT_EQ(takeTold(), "moved ");
    EXPECT_EQ(moving.getValServer(), &other);
}

TEST_F(Values, AMultiClientHearsBatchesWhileItFollowsAServerOfTheManager)
{
    ValServer<int> unmanaged, unfollowed;
    Multi client;
    for (ValServer<int>* const managed : {&server, &other, &unfollowed})
        managed->setManager(&limiter);
    for (ValServer<int>* const followed : {&server, &unmanaged, &other})
        client.registerWith(followed);

    // Disabling silences changes of value only; the batch steps below still arrive.
    client.disable();
    server = 1;
    // The text must match whole and in case, so the two in the middle call nothing.
    for (char const* text : {"StartBatch", "StartBatch2", "endbatch", "EndBatch"})
        limiter.announce(text);
    EXPECT_EQ(takeTold(), "start end ");
    EXPECT_EQ(client.lastManager, &limiter);

    // The client stays with the manager as long as it follows one of its servers: 1 remains after
    // this, and 0 once other goes too.
    client.deregisterFrom(&server);
    EXPECT_FALSE(client.deregisterFrom(&unfollowed));
    EXPECT_EQ(limiter.numClients(), 1);
    client.deregisterFrom(&other);
    EXPECT_EQ(limiter.numClients(), 0);

    // Delivered by hand and not by a manager, the message reaches endBatchOp with a null manager.
    client.handleNotification(NotifyMsg("EndBatch", kAny));
    EXPECT_EQ(takeTold(), "end ");
    EXPECT_EQ(client.lastManager, nullptr);
}

TEST_F(Values, AManagerByDefaultTakesEveryValueAsItIs)
{
    ValManagerBase<int> plain;
    auto const guard = watch(server);
    server.setManager(&plain);
    EXPECT_TRUE(server.updateAndNotify(-7));
    server.setManager(nullptr);
    EXPECT_EQ(takeTold(), "-7/0/4 ");
}

TEST_F(Values, AMultiClientTellsANewManagerFromADeadOneAtTheSameAddress)
{
    struct Managed {
        Managed() { value.setManager(&manager); }

        Limiter manager;
        ValServer<int> value;
    };
    Multi client;
    std::optional<Managed> managed;
    for (int life = 0; life < 2; ++life) {
        // emplace destroys the previous pair and builds the next in the same storage, so both
        // managers have one address. The second "start " arrives only if the client does not take
        // the new manager for the one it knew.
        client.registerWith(&managed.emplace().value);
        managed->manager.announce("StartBatch");
    }
    managed.reset();

    EXPECT_EQ(takeTold(), "start released start released ");
    EXPECT_FALSE(client.isRegistered());
}

TEST(ValObserver, PresentsItselfToItsLatestClient)
{
    using Text = WispenString<wchar_t>;
    using Calls = std::vector<ValObserverBase const*>;
    struct Owner : ValObserverClient {
        void notifyValChanged(ValObserverBase const& observer) override { after.push_back(&observer); }
        void notifyPreValChanged(ValObserverBase const& observer) override { before.push_back(&observer); }

        Calls before, after;
    };
    Owner first, second;
    ValObserver<Text> observer;
    std::optional<ValServer<Text>> title(std::in_place);

    // Registering again replaces the owner, and the round with null is heard by nobody, so each
    // list ends up with exactly one call.
    for (Owner* const owner : {&first, static_cast<Owner*>(nullptr), &second}) {
        observer.registerWith(*title, owner);
        title->setValue(L"cut", DataChangeType::beginning, true);
    }
    EXPECT_EQ(observer.getValue(), L"cut");
    observer.deregister();
    *title = L"unheard";
    observer.registerWith(*title, &second);
    EXPECT_EQ(observer.getServer(), &*title);
    // The end of the server clears the observer's pointer without a call to its client.
    title.reset();

    EXPECT_EQ(observer.getServer(), nullptr);
    for (Calls const& calls : {first.before, first.after, second.before, second.after})
        EXPECT_EQ(calls, Calls{&observer});
}

}  // namespace
