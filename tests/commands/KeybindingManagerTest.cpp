#include "ruv/misc/commands/KeybindingManager.h"

#include "ruv/misc/commands/MappingManagerRegistryString.h"
#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iShell.h"
#include "tests/commands/CommandFixture.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

using Name = MappingManagerRegistryString;
using KeyBindings = CommandFixture;

constexpr char kSection[] = "Configuration\\KeyAssignments";
constexpr char kOlderSection[] = "Configuration\\MappingManager2";
constexpr auto kPress = KeyEvent::eType::press;
constexpr KeyEvent::eType kRelease{2};

TEST(KeyAssignmentName, IsWrittenInPartsAndReadBack)
{
    Name name("Mapper", "Play", {.event = {0, 0x20, 0}});
    EXPECT_EQ(name.registryString(Name::PartENUM::upToMapper), "Mapper:");
    EXPECT_EQ(name.registryString(Name::PartENUM::upToCommand), R"(Mapper:"Play":)");
    EXPECT_EQ(name.registryString(Name::PartENUM::whole), R"(Mapper:"Play":0x0020::::)");
    name.set("M", "a:b", {.event = {0x8200'004A, 0x42, -7}});
    EXPECT_EQ(name.registryString(Name::PartENUM{9}), R"(M:"a:b"::0x8200004A:0x0042:P:)");

    for (auto const* command : {"", "Play", "a:b", ":ab:", "a\":bc", "::::::a", "\"quoted\""}) {
        for (ComplexKeyboardEvent const event : {ComplexKeyboardEvent{0, 0x20, 0}, {1, 2, 0}, {0xFFFF'FFFF, 2, 1}}) {
            SCOPED_TRACE(command);
            Name const read(Name("M", command, {.event = event}).registryString(Name::PartENUM::whole));
            EXPECT_EQ(read.mapper(), "M");
            EXPECT_EQ(read.command(), command);
            EXPECT_EQ(read.item(), (MapItem{MapItem::eKind::unspecified, event}));
        }
    }
}

TEST_F(KeyBindings, ReadOlderNamesAndRefuseBadOnes)
{
    Name name("M:alt+X: :ctrl+a:0x0:T:ignored");
    for (auto const* bad : {"M:\"C\":F1::::", "M:\"C\":0xZ::::", "M:\"C\"::A:B:X:", "M:\"C\":::B:T:", "M:\"C:A::::",
                            "M:word:A::::", "M::A::::", "M:\"a:b:c\":A::"})
        EXPECT_FALSE(name.registryString(bad)) << bad;
    EXPECT_EQ(takeDebugText(), "");
    EXPECT_FALSE(name.registryString("M:\"C\":A:::"));
    EXPECT_EQ(takeDebugText(), "regStr malformed!\n");

    EXPECT_EQ(name.command(), "");
    EXPECT_EQ(name.legacyKey(), KeyCode::kAlt | 'x');
    EXPECT_EQ(name.item().event, (ComplexKeyboardEvent{KeyCode::kCtrl | 'A', 0, 0}));

    for (auto const& [text, command] : {std::pair{"ConsoleMapper:0x10000001:0x0041::::", "Delete"},
                                        {"ConsoleMapper:0x34000002:0x0041::::", "Console.ShuttleInc"},
                                        {"ConsoleMapper:0x10000013:0x0041::::", ""},
                                        {"ConsoleMapper:0x00000001:0x0041::::", ""},
                                        {"ConsoleMapper:\"Play\":0x0041::::", "Play"},
                                        {"GlobalCommands:0x10000001:0x0041::::", ""}})
        EXPECT_EQ(KeybindingManager::getCommand(Name(text)), command) << text;
}

TEST_F(KeyBindings, GiveADefaultToTheFirstLiveCommandThatClaimsIt)
{
    map.deregisterCommand(define("Gone", {kKeyA}));
    define("First", {kKeyB, kKeyA});
    define("Second", {kKeyA, kKeyC});
    EXPECT_EQ(keys().getKeysAssignedToCommand("First"), (Keys{kKeyA, kKeyB}));
    EXPECT_EQ(keys().getKeysAssignedToCommand(L"SECOND"), Keys{kKeyC});
    EXPECT_EQ(keys().getKeysAssignedToCommand(L"Gone"), Keys());
    EXPECT_TRUE(keys().isDefaultAssignment("Second", kKeyA));
    EXPECT_FALSE(keys().isDefaultAssignment("Second", kKeyB));
    EXPECT_FALSE(keys().isDefaultAssignment("Gone", kKeyA));
}

TEST_F(KeyBindings, RunCommandsForTheEventTypesThatTheyTake)
{
    using eKind = Cmd::Context::eKind;
    std::vector<eKind> kinds;
    Cmd::Function const recordKind(
        [](Cmd::Context const& context) {
            static_cast<std::vector<eKind>*>(context.userPointer)->push_back(context.kind);
        },
        &kinds);
    map.registerCommand({"Plain", recordKind, {}, 0, MapItem{.event = kKeyA}});
    map.registerCommand({"All", recordKind, {}, CommandMapRec::kAllKeyEvents, MapItem{.event = kKeyB}});
    map.registerCommand({"Keyless", recordKind, {}, 0, MapItem()});

    for (auto const& key : {kKeyA, kKeyB}) {
        EXPECT_TRUE(keys().tryKey(key, kPress));
        EXPECT_TRUE(keys().tryKey(key, kRelease));
    }
    EXPECT_FALSE(keys().tryKey(kKeyC, kPress));
    EXPECT_FALSE(keys().tryKey({}, kPress));
    map.deregisterCommand(map.findCommand("Plain"));
    EXPECT_FALSE(keys().tryKey(kKeyA, kPress));
    EXPECT_EQ(kinds, (std::vector{eKind::plain, eKind::keyPress, eKind::otherKeyEvent}));

    Shutdown::executeCallbacks(Shutdown::eExitType::normal);
    EXPECT_EQ(keys().findCommandBoundToKey(kKeyB), "");
    EXPECT_EQ(map.size(), 0u);
}

TEST_F(KeyBindings, StoreOnlyWhatDiffersFromTheDefaults)
{
    define("P", {kKeyA});
    define("Q");
    keys().bindCommandToKey("Unknown", kKeyA);
    keys().bindCommandToKey("Q", kKeyA);
    EXPECT_EQ(stored(), (Strings{R"(false:GlobalCommands:"P":0x0041::::)", R"(true:GlobalCommands:"Q":0x0041::::)",
                                 "3:Version"}));
    keys().bindCommandToKey("P", kKeyA);
    EXPECT_EQ(stored(), Strings{"3:Version"});

    keys().unbindKey(kKeyA);
    keys().bindCommandToKey("Q", kKeyB);
    keys().resetToDefault();
    EXPECT_EQ(stored(), Strings{"3:Version"});
    EXPECT_EQ(keys().findCommandBoundToKey(kKeyA), "P");
    EXPECT_EQ(keys().findCommandBoundToKey(kKeyB), "");
}

/// The user's settings, which keep no change while `refusing` is set.
class RefusingSettings final : public iSettings {
public:
    eResult set(char const* name, char const* value, char const* section) override
    {
        return refusing ? eResult::notSaved : real_->set(name, value, section);
    }
    eResult remove(char const* name, char const* section) override
    {
        return refusing ? eResult::notSaved : real_->remove(name, section);
    }
    WispenString<char> get(char const* name, char const* fallback, char const* section) override
    {
        return real_->get(name, fallback, section);
    }
    bool list(StdVector<NameValuePair>& pairs, char const* section) override { return real_->list(pairs, section); }

    bool refusing = false;

private:
    Qv::Ptr<iSettings> const real_ = OS().shell().getSettings(iSettings::eType::user);
};

/// Hands out `RefusingSettings` for the user's. Make it before anything reads a setting.
class ShellWithRefusingSettings final : public iShell {
public:
    Qv::Ptr<iSettings> getSettings(iSettings::eType scope) override
    {
        asked = asked || scope == iSettings::eType::user;
        return scope == iSettings::eType::user ? Qv::Ptr<iSettings>(settings) : shell_.getSettings(scope);
    }
    WispenString<wchar_t> getFolderLocation(eFolderLocation location) override
    {
        return shell_.getFolderLocation(location);
    }
    WispenString<wchar_t> getUserName() override { return shell_.getUserName(); }
    bool userIsAdministrator() override { return shell_.userIsAdministrator(); }
    WispenString<wchar_t> getClipboardText() override { return shell_.getClipboardText(); }
    bool setClipboardText(WispenString<wchar_t> const& text) override { return shell_.setClipboardText(text); }
    void messageBox(WispenString<wchar_t> const& title, WispenString<wchar_t> const& text, eButtons buttons,
                    eIcon icon) override
    {
        shell_.messageBox(title, text, buttons, icon);
    }

    Qv::Ptr<RefusingSettings> const settings = Qv::makePtr<RefusingSettings>();
    bool asked = false;

private:
    iShell& shell_ = OS().shell();
    ScopedService<iShell, Qv::Platform::nativeShell> const installed_{OS().shell, *this};
};

/// Each case in a process of its own, as the settings and the bindings are made once.
TEST(KeyBindingStoreDeathTest, WritesABindingThatItFailedToStoreAtTheNextChangeOrTheSameAgain)
{
    for (bool const sameChange : {true, false}) {
        SCOPED_TRACE(sameChange);
        auto const bindAfterARefusal = [sameChange] {
            ShellWithRefusingSettings shell;
            for (char const* name : {"P", "Q"})
                CommandMap::instance()->registerCommand({name, Cmd::Function()});
            KeybindingManager& keys = *KeybindingManager::instance();
            bool const installedInTime = shell.asked;

            constexpr ComplexKeyboardEvent kKeyA{.key = 'A'};
            constexpr ComplexKeyboardEvent kKeyB{.key = 'B'};
            shell.settings->refusing = true;
            keys.bindCommandToKey("P", kKeyA);
            shell.settings->refusing = false;
            keys.bindCommandToKey(sameChange ? "P" : "Q", sameChange ? kKeyA : kKeyB);

            StdVector<iSettings::NameValuePair> stored;
            shell.settings->list(stored, kSection);
            bool const kept = std::ranges::any_of(
                stored, [](auto const& pair) { return pair.name == R"(GlobalCommands:"P":0x0041::::)"; });
            std::_Exit(installedInTime && kept ? 0 : 1);
        };
        EXPECT_EXIT(bindAfterARefusal(), testing::ExitedWithCode(0), "");
    }
}

TEST_F(KeyBindings, ReplayRemovalsAndThenAdditionsWithoutChangingTheSettings)
{
    define("P", {kKeyA, kKeyB, kKeyC});
    define("nudge10backward");
    UserConfig().setValue("Version", 1, kSection);
    UserConfig().setValue(R"(GlobalCommands:"nudgePlayMachineLeft10":A::::)", true, kSection);
    UserConfig().setValue(R"(GlobalCommands:"z":A::::)", false, kSection);
    UserConfig().setValue(R"(GlobalCommands:"z":B::::)", false, kSection);
    UserConfig().setValue(R"(GlobalCommands:"Unknown":C::::)", true, kSection);
    UserConfig().setValue(R"(GlobalCommands:"P":C::::)", "FALSE", kSection);
    UserConfig().setValue(R"(Other:"P":C::::)", false, kSection);

    EXPECT_EQ(keys().getKeysAssignedToCommand("nudge10backward"), Keys{kKeyA});
    EXPECT_EQ(keys().getKeysAssignedToCommand("P"), Keys{kKeyC});
    EXPECT_EQ(stored().size(), 7u);
    EXPECT_EQ(stored().back(), "3:Version");
    EXPECT_EQ(takeDebugText(), "");
}

TEST_F(KeyBindings, TakeOverTheOlderSectionOnce)
{
    define("Delete", {kKeyC});
    UserConfig().setValue("ConsoleMapper:0x10000001:0x0041::::", true, kOlderSection);
    UserConfig().setValue(R"(GlobalCommands:"Delete":0x0000::::)", true, kOlderSection);
    EXPECT_EQ(keys().getKeysAssignedToCommand("Delete"), Keys{kKeyA});
    EXPECT_EQ(stored(), (Strings{R"(true:GlobalCommands:"Delete":0x0041::::)", "3:Version"}));

    keys().unbindKey(kKeyA);
    EXPECT_EQ(KeybindingManager().findCommandBoundToKey(kKeyA), "");
}

TEST_F(KeyBindings, ImportOverTheDefaultsOnlyFromVersionThree)
{
    define("P", {kKeyA});
    define("Q");
    Strings lines{R"(true:GlobalCommands:"Deleted":B::::)",
                  R"(true:GlobalCommands:"Q":B::::)",
                  R"(true:GlobalCommands:"P":B::::)",
                  R"(false:GlobalCommands:"Q":B::::)",
                  R"(maybe:GlobalCommands:"P":A::::)",
                  "true: ",
                  "2:Version"};
    importLines(lines);
    EXPECT_EQ(keys().getKeysAssignedToCommand("P"), Keys());
    EXPECT_EQ(keys().getKeysAssignedToCommand("Q"), Keys{kKeyB});

    lines.back() = "3:Version";
    importLines(lines);
    EXPECT_EQ(keys().getKeysAssignedToCommand("P"), Keys{kKeyA});
    EXPECT_EQ(keys().getKeysAssignedToCommand("Q"), Keys{kKeyB});
    EXPECT_EQ(takeDebugText(), "");
}

TEST_F(KeyBindings, SurviveARestartAndAnImportAfterAnyChanges)
{
    Keys const events{kKeyA, kKeyB, kKeyC, {'A', 'B', 0}, {'A', 'B', 1}, {0, 0x8200'0031, 0}};
    char const* const commands[] = {"P", "Shares: with P", "\"R\"", "Keyless"};
    map.deregisterCommand(define("Gone", {kKeyA, kKeyC}));
    define(commands[0], {kKeyA, events[3]});
    define(commands[1], {kKeyA, kKeyB});
    define(commands[2], {kKeyB, events[3], events[4]});
    define(commands[3]);

    auto const tableOf = [&](KeybindingManager const& manager) {
        Strings table;
        for (auto const& event : events)
            table.emplace_back(manager.findCommandBoundToKey(event).view());
        return table;
    };

    Strings model = tableOf(keys());
    std::mt19937 random(1);
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        std::size_t const event = random() % events.size();
        model[event] = random() % 4 == 0 ? "" : commands[random() % std::size(commands)];
        if (model[event].empty())
            keys().unbindKey(events[event]);
        else
            keys().bindCommandToKey(model[event].c_str(), events[event]);

        ASSERT_EQ(tableOf(keys()), model);
        ASSERT_EQ(tableOf(KeybindingManager()), model);
        if (step % 5 == 0) {
            Strings const exported = stored();
            importLines(exported);
            ASSERT_EQ(tableOf(keys()), model);
            ASSERT_EQ(stored(), exported);
        }
    }
}

}  // namespace
