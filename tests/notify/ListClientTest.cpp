#include "ruv/misc/notify/ListClient.h"

#include "tests/support/Test.h"

namespace {

struct Follower : ListClient {
    void itemAdded(unsigned index) override { heard += '+' + std::to_string(index); }
    void itemDeleted(unsigned index) override { heard += '-' + std::to_string(index); }
    void itemUpdated(unsigned index) override { heard += '=' + std::to_string(index); }
    void itemsUpdated() override { heard += '*'; }

    std::string changesOf(ListServer& server)
    {
        heard.clear();
        server.notifyItemAdded(7);
        server.notifyItemDeleted(8);
        server.notifyItemUpdated(9);
        server.notifyItemsUpdated();
        return heard;
    }

    std::string heard;
};

constexpr char kAllChanges[] = "+7-8=9*";

TEST(ListClient, FollowsOneServerAtATime)
{
    ListServer first, second;
    Follower client;
    client.registerWith(&first);
    EXPECT_EQ(client.changesOf(first), kAllChanges);

    client.registerWith(&second);
    EXPECT_EQ(client.getListServer(), &second);
    EXPECT_EQ(client.changesOf(first), "");
    EXPECT_EQ(client.changesOf(second), kAllChanges);

    client.registerWith(nullptr);
    Follower().registerWith(&second);
    EXPECT_EQ(client.getListServer(), nullptr);
    EXPECT_FALSE(second.hasClients());
}

TEST(ListClient, AHookMayRegisterItsClientAgain)
{
    struct Moving : Follower {
        void itemAdded(unsigned index) override
        {
            Follower::itemAdded(index);
            registerWith(next);
        }

        ListServer* next = nullptr;
    };
    ListServer first, second;
    Moving client;
    client.next = &second;
    client.registerWith(&first);

    first.notifyItemAdded(1);
    EXPECT_EQ(client.heard, "+1");
    EXPECT_FALSE(first.hasClients());
    EXPECT_EQ(client.changesOf(second), kAllChanges);
    EXPECT_EQ(second.numClients(), 4);
    EXPECT_EQ(client.getListServer(), &second);
}

TEST(ListClient, ReadsIndicesFromSignedText)
{
    ListServer server;
    Follower client;
    client.registerWith(&server);
    auto const guard = server.addListener(
        [&](NotifyMsg const& message) {
            client.heard += '"' + std::string(message) + '"';
            return 0;
        },
        ListServer::itemDeletedMsgType_);

    server.notifyItemDeleted(4'294'967'295);
    server.call(NotifyMsg(" 4294967299rd", nullptr), ListServer::itemAddedMsgType_);
    server.call(NotifyMsg(), ListServer::itemUpdatedMsgType_);
    EXPECT_EQ(client.heard, "-4294967295\"-1\"+3=0");
}

TEST(ListServer, NestedDisablingDropsOnlyTheListOperations)
{
    ListServer server;
    Follower client;
    client.registerWith(&server);
    server.disableNotifications();
    server.disableNotifications();
    server.enableNotifications();
    EXPECT_EQ(client.changesOf(server), "");

    server.call(NotifyMsg("x", nullptr), NotifyMsgTypeDictionary::wildcardId);
    EXPECT_EQ(client.heard, "+0-0=0*");

    server.enableNotifications();
    EXPECT_EQ(client.changesOf(server), kAllChanges);
}

TEST(ListServer, MaySpeakThroughAnotherNotifier)
{
    struct Forwarding : ListServer {
        Notifier* getNotify() override { return &target; }

        Notifier target;
    };
    Follower client;
    Forwarding server;
    client.registerWith(&server);

    EXPECT_EQ(server.target.numClients(), 4);
    EXPECT_FALSE(server.hasClients());
    EXPECT_EQ(client.changesOf(server), kAllChanges);
}

}  // namespace
