#include "ruv/misc/commands/CommandMap.h"

#include "ruv/misc/commands/CommandRegistrar.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Test.h"

#include <string>

namespace {

constexpr auto kNoCommand = CommandMap::kNoCommand;
constexpr ResId kMacrosText{11875};

using Calls = std::vector<Cmd::Context>;

Cmd::Function recordingInto(Calls& calls)
{
    return {[](Cmd::Context const& context) { static_cast<Calls*>(context.userPointer)->push_back(context); }, &calls};
}

class Commands : public testing::Test {
protected:
    Commands() { map.clear(); }

    CommandMap& map = *CommandMap::instance();
    Calls calls;
};

TEST_F(Commands, KeepTheirIndexAndTheFirstRegistration)
{
    Calls dropped;
    map.registerCommands({{"A", recordingInto(calls)}, {"B", {}}});
    EXPECT_EQ(map.registerCommand({"A", recordingInto(dropped)}), 0u);
    EXPECT_EQ(map.findCommand("B"), 1u);
    EXPECT_EQ(map.findCommand("a"), kNoCommand);

    map.callCommand("A", {Cmd::Context::eKind::otherKeyEvent, 7, &dropped});
    map.callCommand("B", {});
    map.callCommand("C", {});
    map.callCommand(map.size(), {});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, Cmd::Context::eKind::otherKeyEvent);
    EXPECT_EQ(calls[0].reserved, 7u);
    EXPECT_TRUE(dropped.empty());

    map.getCommand(1)->setName("Renamed");
    EXPECT_EQ(map.registerCommand({"B", {}}), kNoCommand);
}

TEST_F(Commands, DeregisteringEmptiesTheRecordInPlace)
{
    MapItem const key{.event = {.key = 'A'}};
    map.registerCommand("A", recordingInto(calls), L"Shown", L"About", eCmdScope::visible, key);
    map.registerCommand({"", {}});
    EXPECT_TRUE(map.deregisterCommand(0));
    EXPECT_TRUE(map.deregisterCommand(0));
    EXPECT_FALSE(map.deregisterCommand(2));
    EXPECT_FALSE(map.deregisterCommand(kNoCommand));
    EXPECT_EQ(map.findCommand(nullptr), 1u) << "An emptied record doesn't own the empty name";

    map.callCommand(std::size_t{0}, {});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(map.findCommand("A"), kNoCommand);
    EXPECT_EQ(map.findCommandByDisplayName(L""), 0u);
    EXPECT_EQ(map.getCommand(0)->defaultMappings(), std::vector{key});
    EXPECT_EQ(map.getCommand(0)->attribs(), CommandMapRec::kUserVisible);
    EXPECT_EQ(map.registerCommand({"A", {}}), 2u);
}

TEST_F(Commands, TheScopeDecidesWhoSeesThem)
{
    struct Case {
        char const* name;
        UIString displayName;
        eCmdScope scope;
        wchar_t const* shown;
        bool visible;
    };
    Case const cases[] = {
        {"\xC3\xA9t\xC3\xA9", {}, eCmdScope::visible, L"\u00e9t\u00e9", true},
        {"b", {}, eCmdScope::visibleIfNamed, L"b", false},
        {"c", {kMacrosText, ResStrFmt::lowerCase, UIString::kEllipsis}, eCmdScope::visibleIfNamed, L"macros..", true},
        {"d", L"Named", eCmdScope{3}, L"Named", false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const& record = *map.getCommand(map.registerCommand(c.name, {}, c.displayName, L"About", c.scope, {}));
        EXPECT_EQ(record.displayName(), c.shown);
        EXPECT_EQ(record.attribs(), c.visible ? 2u : 0u);
        EXPECT_EQ(record.category(), c.visible ? L"" : L"Debug");
        EXPECT_EQ(record.presentation().description.text, L"About");
    }
    EXPECT_EQ(map.findCommandByDisplayName(L"\u00c9T\u00c9"), 0u);
    EXPECT_EQ(map.findCommandByDisplayName(L"MACROS.."), 2u);
    EXPECT_EQ(map.findCommandByDisplayName(L"d"), kNoCommand);
}

TEST_F(Commands, AHandlerMayGrowAndClearTheMap)
{
    auto const handler = [](Cmd::Context const& context) {
        auto& commands = *CommandMap::instance();
        auto const* const self = commands.getCommand(0);
        for (int i = 0; i < 1000; ++i)
            commands.registerCommand({std::to_string(i).c_str(), {}});
        EXPECT_EQ(commands.getCommand(0), self);
        commands.deregisterCommand(0);
        commands.clear();
        static_cast<Calls*>(context.userPointer)->push_back(context);
    };
    map.callCommand(map.registerCommand({"A", {handler, &calls}}), {});
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(map.getCommand(0), nullptr);
}

TEST_F(Commands, FindingByNameAllocatesNothing)
{
    map.registerCommand({"A", {}});
    support::FailingAllocator const allocator(0);
    EXPECT_EQ(map.findCommand("A"), 0u);
    EXPECT_EQ(allocator.requests(), 0u);
}

TEST_F(Commands, ARegistrarOfADuplicateEndsTheFirstCommand)
{
    CommandRegistrar const first("A", {}, {}, {}, eCmdScope::hidden, {});
    EXPECT_EQ(map.findCommand("A"), first.index());
    EXPECT_EQ(CommandRegistrar({"A", {}}).index(), first.index());
    EXPECT_EQ(map.findCommand("A"), kNoCommand);
}

}  // namespace
