#include "ruv/misc/notify/Notifier.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/core/detail/DebugWindowState.h"
#include "ruv/misc/notify/CallbackChain.h"
#include "ruv/misc/notify/PollServer.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Test.h"

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kAny = NotifyMsgTypeDictionary::wildcardId;
constexpr int kRed = 100;

TEST(NotifyMsgTypeDictionary, StartsWithTheFixedTypesAndNumbersNewNamesInOrder)
{
    auto& dictionary = NotifyMsgTypeDictionary::instance();
    int id = 0;
    for (char const* name : {"*", "destroy!", "AddItem", "DeleteItem", "UpdateItem", "MultiUpdateItem", "poll"}) {
        EXPECT_EQ(dictionary.msgTypeName(id), name);
        EXPECT_EQ(dictionary.intern(name), id++);
    }

    int const lower = dictionary.intern("zoomed");
    EXPECT_GE(lower, id);
    EXPECT_EQ(dictionary.intern("zoomed"), lower);
    EXPECT_EQ(dictionary.intern("Zoomed"), lower + 1);
    EXPECT_EQ(dictionary.msgTypeName(lower + 2), "");
}

TEST(NotifyMsgTypeDictionary, GivesEachNameOneIdWhicheverThreadsAsk)
{
    auto& dictionary = NotifyMsgTypeDictionary::instance();
    std::vector<int> ids[2];
    auto const internAll = [&](std::vector<int>& found) {
        for (int i = 0; i < 300; ++i)
            found.push_back(dictionary.intern(WispenString<char>(("shared " + std::to_string(i)).c_str())));
    };
    std::thread other(internAll, std::ref(ids[1]));
    internAll(ids[0]);
    other.join();

    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(std::set(ids[0].begin(), ids[0].end()).size(), 300u);
    EXPECT_EQ(dictionary.msgTypeName(ids[0][299]), "shared 299");
}

TEST(NotifyMsg, CarriesItsTextAndKeepsItsPayloadUntilTheLastCopyGoes)
{
    auto const payload = Qv::makePtr<iObject>();
    EXPECT_STREQ(NotifyMsg(payload), "");
    EXPECT_STREQ(NotifyMsg(L"caf\u00e9", kRed), "caf\xC3\xA9");
    EXPECT_STREQ(NotifyMsg(), nullptr);
    EXPECT_EQ(NotifyMsg().text(), "");

    NotifyMsg kept("old", kRed);
    EXPECT_EQ(kept.type(), kRed);
    kept = NotifyMsg(L"new", payload);
    kept = *&kept;
    EXPECT_EQ(kept.text(), "new");
    EXPECT_EQ(kept.type(), kAny);
    EXPECT_EQ(kept.payload(), payload);
    EXPECT_EQ(payload.useCount(), 2u);
    kept = NotifyMsg();
    EXPECT_EQ(payload.useCount(), 1u);
}

TEST(NotifyMsgTokenIterator, GivesTheWordsAndThenStaysNull)
{
    std::pair<char const*, char const*> const cases[] = {
        {"  one \t\n tw\xC3\xB6 3 ", "one|tw\xC3\xB6|3|"}, {"word", "word|"}, {"", ""}, {"   ", ""}};
    for (auto const& [text, expected] : cases) {
        NotifyMsgTokenIterator words(NotifyMsg(text, kAny));
        EXPECT_EQ(words.token(), nullptr);
        std::string found;
        while ((++words).token())
            found += std::string(words.token()) + '|';
        EXPECT_EQ(found, expected);
        EXPECT_EQ((++words).token(), nullptr);
    }
}

TEST(Notifier, StampsTheTypeOnOneHandleAndTheSenderOnAllCopies)
{
    Notifier first, second;
    NotifyMsg const message("text", kAny);
    NotifyMsg const copy = message;
    NotifyMsg heard;
    auto const guard = first.addListener([&](NotifyMsg const& issued) { return (heard = issued).type(); }, kRed);
    EXPECT_EQ(message.sender(), nullptr);

    first.call(message, kRed);
    EXPECT_EQ(heard.type(), kRed);
    EXPECT_EQ(heard.sender(), &first);
    EXPECT_EQ(message.type(), kRed);
    EXPECT_EQ(copy.type(), kAny);

    second.issueNotification(message, kRed);
    EXPECT_EQ(copy.sender(), &second);

    first.issueNotification(NotifyMsg(), kRed);
    EXPECT_EQ(heard.sender(), nullptr);
}

TEST(Notifier, TogglesTheDebugFlagAndSaysSo)
{
    support::CapturedLog log;
    Qv::detail::debugWindowShown = true;
    toggleWin32Debug();
    NotifierBase::toggleNotifyDebug();
    EXPECT_TRUE(NotifierBase::debugMode());
    NotifierBase::toggleNotifyDebug();
    EXPECT_FALSE(NotifierBase::debugMode());
    EXPECT_TRUE(log.console().ends_with("Notify debugging: on.\nNotify debugging: off.\n")) << log.console();
    toggleWin32Debug();
    Qv::detail::debugWindowShown = false;
}

TEST(PollServer, ReachesEveryListenerOfItsOwnWhateverTheirTypeAndNumber)
{
    PollServer& server = PollServer::thePollServer();
    int calls = 0;
    NotifyMsg heard;
    auto const callback = Qv::makePtr<FunctionCallback<NotifyMsg>>([&](NotifyMsg const& message) {
        heard = message;
        return ++calls;
    });
    std::vector<Qv::Ptr<Qv::Guard>> guards{server.registerNotification(callback, PollServer::pollNotificationType())};
    while (guards.size() < 65'536)
        guards.push_back(server.registerNotification(callback, kRed));
    EXPECT_EQ(server.numClients(), 0);

    PollServer::thePollServer().triggerPollNotification();
    PollServer::theUifPollServer().triggerPollNotification();
    EXPECT_EQ(calls, 65'536);
    EXPECT_EQ(heard.text(), "poll");
    EXPECT_EQ(heard.type(), kAny);
    EXPECT_EQ(heard.sender(), &server);

    server.deregisterForPoll(guards[0]);
    server.deregisterForPoll(guards[0]);
    EXPECT_EQ(server.numClients(), 65'535);
}

TEST(CallbackChain, CallsNestedMembersInOrder)
{
    std::string heard;
    auto const member = [&](char name) {
        return Qv::makePtr<FunctionCallback<NotifyMsg>>([&heard, name](NotifyMsg const& message) {
            heard += name + std::string(message);
            return 1;
        });
    };
    CallbackChain chain(Qv::makePtr<CallbackChain>(member('a'), member('b')), member('c'));
    EXPECT_EQ(chain(NotifyMsg("!", kAny)), 0);
    EXPECT_EQ(heard, "a!b!c!");
}

}  // namespace
