/*
 * Tests macros from the parsing of one step, through their file format, to the manager that turns
 * macro files into commands. The first tests use macros and scratch files directly; those on the
 * Macros fixture go through the manager and compare the logged calls. A macro calls MacroStart
 * before its steps and MacroEnd after them, so these names show up in a log when the test defines
 * them. Tests of start-up write their files before they first touch the manager.
 */
#include "ruv/misc/commands/CommandMacro.h"

#include "ruv/misc/commands/CommandMacroManager.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/files/QvPaths.h"
#include "ruv/platform/os/NativePath.h"
#include "tests/commands/CommandFixture.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WholeFile.h"

#include <filesystem>
#include <stdexcept>

namespace {

using WideText = WispenString<wchar_t>;
using Steps = std::vector<std::pair<WideText, std::uint32_t>>;

constexpr char kRecursionLine[] = "Command::execute() : Recursion!!\n";

CommandMacro makeMacro(WideText const& name, std::initializer_list<wchar_t const*> steps)
{
    CommandMacro macro;
    macro.setName(name);
    for (auto const* step : steps)
        macro.addCommand(MacroElement(step));
    return macro;
}

Steps stepsOf(CommandMacro const& macro)
{
    Steps steps;
    for (auto const& element : macro.elements())
        steps.emplace_back(element.name(), element.repeatCount());
    return steps;
}

TEST(MacroElement, ReadsATrailingCount)
{
    struct Case {
        wchar_t const* text;
        wchar_t const* name;
        std::uint32_t count;
    };
    // Only a last pair of brackets counts, after a name that isn't empty and with a number inside:
    // "A(2)(0)" is "A(2)" with count 0. Blanks, a plus sign and trailing text are tolerated around
    // the number. Negative numbers and those above 2147483647 give 0.
    for (auto const& [text, name, count] : std::initializer_list<Case>{
             {L"", L"", 1},
             {L"A(3)", L"A", 3},
             {L"A ( +3x)", L"A ", 3},
             {L"A(2)(0)", L"A(2)", 0},
             {L"(5)", L"(5)", 1},
             {L"A()", L"A()", 1},
             {L"A(x)", L"A(x)", 1},
             {L"A(3", L"A(3", 1},
             {L"A3)", L"A3)", 1},
             {L"A(-1)", L"A", 0},
             {L"A(2147483647)", L"A", 2147483647},
             {L"A(2147483648)", L"A", 0},
             {L"A(99999999999999999999999)", L"A", 0},
         }) {
        SCOPED_TRACE(testing::PrintToString(text));
        MacroElement const element(text);
        EXPECT_EQ(element.name(), name);
        EXPECT_EQ(element.repeatCount(), count);
    }
}

TEST(MacroFile, ReadsBackAsItWasSaved)
{
    auto const path = support::scratchPath(L"macro");
    // The line break would make the rest of the name read back as a Commands line. It has to be
    // saved as a blank.
    CommandMacro macro = makeMacro(L"T\u00e9=\nCommands=X", {L"A", L"B", L"C"});
    macro.setDescription(L"one\r\ntwo");
    macro.setRepeatCount(1, 3);
    // With an explicit count the name is not parsed, so "(2)" belongs to it. The file then needs
    // "(1)" as well, or the step would read back as "Zoom " twice.
    macro.setCommand(2, MacroElement(L"Zoom (2)", 1));
    // The steps are 0 to 2. Setting the one past the end is ignored, as the three steps in the
    // file show.
    macro.setRepeatCount(3, 9);
    macro.setCommand(3, MacroElement(L"D"));

    ASSERT_TRUE(macro.save(path));
    EXPECT_EQ(support::readFile(path),
              "Name=T\xC3\xA9= Commands=X\r\nDescription=one  two\r\nCommands=A,B(3),Zoom (2)(1)");
    // Saving leaves the path alone, whereas loading sets it, even when the file is missing.
    EXPECT_EQ(macro.path(), L"");
    CommandMacro loaded(path);
    EXPECT_EQ(loaded.name(), L"T\u00e9= Commands=X");
    EXPECT_EQ(loaded.description(), L"one  two");
    EXPECT_EQ(stepsOf(loaded), (Steps{{L"A", 1}, {L"B", 3}, {L"Zoom (2)", 1}}));

    ASSERT_TRUE(CommandMacro().save(path));
    EXPECT_EQ(support::readFile(path), "Name=");
    // Loading a missing file empties the macro instead of keeping the steps from before.
    loaded.load(support::scratchPath(L"missing"));
    EXPECT_EQ(loaded.name() + loaded.description(), L"");
    EXPECT_EQ(stepsOf(loaded), Steps());
    EXPECT_EQ(loaded.path(), support::scratchPath(L"missing"));
}

TEST(MacroFile, KeepsTheCountOfALastStepWhoseNameEndsInBlanks)
{
    auto const path = support::scratchPath(L"macro");
    // Blanks at the end of the line are lost in reading. Without a written count, "Fit(3) " would
    // come back as "Fit" with count 3.
    for (auto const* name : {L"Fit(3) ", L"Fit(3)  ", L" (5)"}) {
        SCOPED_TRACE(testing::PrintToString(name));
        CommandMacro macro = makeMacro(L"M", {L"A", L"B"});
        macro.setCommand(1, MacroElement(name, 1));
        ASSERT_TRUE(macro.save(path));
        EXPECT_EQ(stepsOf(CommandMacro(path)), (Steps{{L"A", 1}, {name, 1}}));
    }
}

TEST(MacroFile, TakesTheFirstOfEachKeyInAnyCase)
{
    // In the first case the line without '=' is passed over, the second line wins in spite of its
    // case and blanks, and the third comes too late. A blank before a step stays in its name, but
    // the one at the line's end goes. A tab before the key hides it.
    for (auto const& [bytes, steps] : std::initializer_list<std::pair<char const*, Steps>>{
             {"Commands\n COMMANDS = A, B \nCommands=C", {{L"A", 1}, {L" B", 1}}},
             {"commands=,A,,B(2),", {{L"A", 1}, {L"B", 2}}},
             {"Commands=", {{L"", 1}}},
             {"Commands=,", {{L"", 1}}},
             {"Commands=,,", {}},
             {"\tCommands=A\nOther=B", {}},
         }) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(stepsOf(CommandMacro(support::writeFile(support::scratchPath(L"macro"), bytes))), steps);
    }
}

TEST(MacroFile, IsAsItWasAfterAnyFailureToWriteIt)
{
    auto const path = support::scratchPath(L"macro");
    support::FailingFiles files;
    std::string before;
    for (auto const& [name, after] : {std::pair{L"New", "Name=New\r\nCommands=A"}, {L"X", "Name=X\r\nCommands=A"}}) {
        // Makes the first file operation fail, then the second, and so on until a save meets no
        // failure. That covers every point of failure without knowing how many there are.
        for (unsigned n = 1;; ++n) {
            SCOPED_TRACE(n);
            files.failNth(n);
            bool const saved = makeMacro(name, {L"A"}).save(path);
            ASSERT_EQ(saved, files.failures() == 0);
            EXPECT_FALSE(fileExists(path + L".TMP"));
            if (saved)
                break;
            // In the first round there was no file, so a failed save must leave none; in the
            // second the old bytes must survive.
            if (before.empty())
                EXPECT_FALSE(fileExists(path));
            else
                EXPECT_EQ(support::readFile(path), before);
        }
        EXPECT_EQ(support::readFile(path), after);
        before = after;
    }
}

TEST(MacroFile, IsWrittenThroughALink)
{
    auto const shared = support::writeFile(support::scratchPath(L"shared"), "Name=Old");
    auto const link = support::scratchPath(L"link");
    std::filesystem::create_symlink(toNativePath(shared), toNativePath(link));
    // Replacing the link itself by a new file would leave the old text in `shared`.
    ASSERT_TRUE(makeMacro(L"New", {}).save(link));
    EXPECT_EQ(support::readFile(shared), "Name=New");
}

class Macros : public CommandFixture {
protected:
    static CommandMacroManager& manager() { return CommandMacroManager::instance(); }
    static WideText fileFor(WideText const& stem)
    {
        return getPrefsDirectory(iSettings::eType::user) + stem + L".QvMacro";
    }

    static std::string commandOf(std::string const& macro) { return "CommandMacroManager_" + macro; }
    static Keys keysOf(std::string const& macro) { return keys().getKeysAssignedToCommand(commandOf(macro).c_str()); }

    /// The calls that the macro's command makes.
    std::string run(std::string const& macro)
    {
        // Calling a command that does not exist adds nothing to the log, so a deleted macro gives
        // an empty string.
        map.callCommand(commandOf(macro).c_str(), {});
        return takeCalls();
    }

    void listen()
    {
        guard_ = manager().addListener(
            [this](NotifyMsg const& message) {
                messages.emplace_back(static_cast<char const*>(message));
                return 0;
            },
            NotifyMsgTypeDictionary::wildcardId);
    }

    Strings messages;

private:
    Qv::Ptr<Qv::Guard> guard_;
};

TEST_F(Macros, LookForAStepUntilItIsFoundButForBracketsEveryTime)
{
    CommandMacro macro = makeMacro(L"M", {L"x(2)", L"X(0)"});
    // Each missing step is reported once, whatever its count: "x(2)" does not complain twice, and
    // "X(0)" is looked up although it would not run.
    macro.execute();
    std::string const notFound = "Command::execute() : Couldn't find ";
    EXPECT_EQ(takeDebugText(),
              notFound + "'MacroStart'\n" + notFound + "'x'\n" + notFound + "'X'\n" + notFound + "'MacroEnd'\n");

    auto const step = define("X");
    auto const start = define("MacroStart");
    macro.execute();
    EXPECT_EQ(takeCalls(), "MacroStart X X ");

    // The steps still remember the command they found, so the new X is not called. The bracket is
    // looked up at each run, and the new MacroStart is.
    map.deregisterCommand(step);
    map.deregisterCommand(start);
    define("X");
    define("MacroStart");
    macro.execute();
    EXPECT_EQ(takeCalls(), "MacroStart ");
}

TEST_F(Macros, RunAgainAfterAStepOrBracketHasThrown)
{
    // The first run throws in MacroStart and leaves 1, the second throws in X and leaves 0, and
    // the third goes through. A step still marked as executing after a throw would be refused as
    // recursion.
    int failuresLeft = 2;
    auto const failAt = [&failuresLeft](int count) {
        return [&failuresLeft, count] {
            if (failuresLeft == count && failuresLeft--)
                throw std::runtime_error("failed");
        };
    };
    define("MacroStart", {}, failAt(2));
    define("X", {}, failAt(1));
    CommandMacro macro = makeMacro(L"M", {L"X"});
    EXPECT_THROW(macro.execute(), std::runtime_error);
    EXPECT_THROW(macro.execute(), std::runtime_error);
    macro.execute();
    EXPECT_EQ(takeCalls(), "MacroStart MacroStart X MacroStart X ");
}

TEST_F(Macros, SurviveAStepThatReplacesTheirSteps)
{
    CommandMacro macro = makeMacro(L"M", {L"Edit(2)"});
    define("X");
    // The step that is running completes both its calls although its list is gone. The macro then
    // goes on at index 1 of the new list, which is why X runs once and not twice.
    define("Edit", {}, [&] { macro = makeMacro(L"M", {L"X", L"X"}); });
    macro.execute();
    EXPECT_EQ(takeCalls(), "Edit Edit X ");
}

TEST_F(Macros, StopAtTheStepThatRecurses)
{
    for (auto const* name : {"MacroStart", "MacroEnd", "X"})
        define(name);
    manager().addMacro(makeMacro(L"M", {L"X", L"M"}));
    // The command enters M once, and its second step enters it again. There the same step is found
    // to be executing and is refused, so both levels still reach their MacroEnd.
    EXPECT_EQ(run("M"), "MacroStart X MacroStart X MacroEnd MacroEnd ");
    EXPECT_EQ(takeDebugText(), kRecursionLine);
}

TEST_F(Macros, StopRecursingThoughTheyRenewThemselvesEachTime)
{
    bool deleteFirst = false;
    define("MacroStart");
    define("MacroEnd");
    // Saving replaces the steps while they run, so the mark that stops recursion must outlast the
    // step objects. Otherwise M would call itself without end.
    define("Save", {}, [&] {
        if (deleteFirst)
            manager().deleteMacro(fileFor(L"M"));
        manager().saveMacro(makeMacro(L"M", {L"Save", L"M"}), fileFor(L"M"));
    });
    manager().addMacro(makeMacro(L"M", {L"Save", L"M"}));
    // The middle round deletes the macro before saving it, so its command is made anew during the
    // run; the last checks that nothing lingers from that.
    for (bool const deleting : {false, true, false}) {
        deleteFirst = deleting;
        EXPECT_EQ(run("M"), "MacroStart Save MacroStart Save MacroEnd MacroEnd ");
        EXPECT_EQ(takeDebugText(), kRecursionLine);
    }
}

TEST_F(Macros, CallTheVersionThatTheyHaveJustSaved)
{
    define("X");
    define("Edit", {}, [] { manager().saveMacro(makeMacro(L"M", {L"X"}), fileFor(L"M")); });
    manager().addMacro(makeMacro(L"M", {L"Edit", L"M"}));
    EXPECT_EQ(run("M"), "Edit X ");
}

TEST_F(Macros, MayBeTheBracketsThemselves)
{
    for (auto const* name : {"S", "E", "X"})
        define(name);
    manager().addMacro(makeMacro(L"MacroStart", {L"S"}));
    manager().addMacro(makeMacro(L"MacroEnd", {L"E"}));
    manager().addMacro(makeMacro(L"M", {L"X"}));
    // MacroStart and MacroEnd are bracketed too, but a bracket already running is refused. So
    // before X, MacroStart logs S and its closing bracket logs E; after X, MacroEnd first runs
    // MacroStart for S and then logs E.
    EXPECT_EQ(run("M"), "S E X S E ");
    EXPECT_TRUE(takeDebugText().starts_with(kRecursionLine));
}

TEST_F(Macros, AreCommandsBeforeTheirKeysAreRestored)
{
    define("X");
    support::writeFile(fileFor(L"a"), "Name=A\nDescription=Twice\nCommands=X(2)");
    support::writeFile(fileFor(L"nameless"), "Commands=X");
    support::writeFile(fileFor(L"stepless"), "Name=S");
    support::writeFile(fileFor(L"other") + L".txt", "Name=O\nCommands=X");
    keys().bindCommandToKey("CommandMacroManager_A", kKeyA);

    // X and A: the files without a name, without steps or with another ending make no command.
    ASSERT_EQ(map.size(), 2u);
    CommandMapRec const& record = *map.getCommand(1);
    EXPECT_EQ(record.displayName(), L"A");
    EXPECT_EQ(record.presentation().description.resolve(), L"Twice");
    EXPECT_EQ(record.category(), L"Macros");
    EXPECT_EQ(record.attribs(), CommandMapRec::kUserVisible);
    EXPECT_EQ(manager().findMacro(L"A").path(), fileFor(L"a"));
    // Names are matched by case here, and a miss gives an empty macro.
    EXPECT_EQ(manager().findMacro(L"a").name(), L"");
    // A new KeybindingManager has to restore the binding from storage, and the press must then
    // reach the macro.
    EXPECT_TRUE(KeybindingManager().tryKey(kKeyA, KeyEvent::eType::press));
    EXPECT_EQ(takeCalls(), "X X ");
}

TEST_F(Macros, RunTheirOwnStepsWhenAFileBeforeThemIsSkipped)
{
    define("X");
    define("Y");
    support::writeFile(fileFor(L"a"), "Name=A\nCommands=X");
    support::writeFile(fileFor(L"b"), "Name=B");
    support::writeFile(fileFor(L"c"), "Name=C\nCommands=Y(2)");
    // Called for its effect: the first use reads the macro files.
    manager();

    EXPECT_EQ(run("C"), "Y Y ");
    EXPECT_EQ(run("A"), "X ");
    EXPECT_EQ(run("B"), "");
    // X, Y, A and C. B has no steps and takes no place, so positions among the files and among the
    // commands differ from there on.
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map.getCommand(2)->name(), "CommandMacroManager_A");
    EXPECT_EQ(map.getCommand(3)->name(), "CommandMacroManager_C");
}

TEST_F(Macros, AreAddedEditedAndDeletedByTheirFile)
{
    define("X");
    define("Y");
    listen();
    // A macro without steps gets its file but no message, so "Empty" is missing from the list at
    // the end.
    manager().addMacro(makeMacro(L"Empty", {}));
    EXPECT_TRUE(fileExists(fileFor(L"Empty")));
    // A slash cannot be part of a file name, so this one is stored as "a_b" while the macro keeps
    // its real name.
    manager().addMacro(makeMacro(L"a/b", {L"X"}));
    manager().saveMacro(makeMacro(L"Filled", {L"X", L"Y"}), fileFor(L"Empty"));

    // The manager still knows the macro, so saving it must work although its file has vanished.
    deleteFile(fileFor(L"a_b"));
    manager().saveMacro(makeMacro(L"a/b", {L"Y"}), fileFor(L"a_b"));
    EXPECT_EQ(run("a/b"), "Y ");

    manager().deleteMacro(fileFor(L"a_b"));
    // Neither a second deletion nor an empty path may send a message: the single empty string
    // below comes from the first deletion.
    manager().deleteMacro(fileFor(L"a_b"));
    manager().deleteMacro({});
    EXPECT_FALSE(fileExists(fileFor(L"a_b")));
    EXPECT_EQ(manager().findMacro(L"a/b").name(), L"");
    EXPECT_EQ(map.findCommand("CommandMacroManager_a/b"), CommandMap::kNoCommand);
    EXPECT_EQ(run("Filled"), "X Y ");
    EXPECT_EQ(messages, (Strings{"a/b", "Filled", "a/b", ""}));
}

TEST_F(Macros, StayAsTheyWereWhenTheFileCannotBeWritten)
{
    define("X");
    manager().addMacro(makeMacro(L"M", {L"X"}));
    // Begun after the macro is added, so that any message recorded must come from the failed save.
    listen();
    support::FailingFiles files;
    files.failAll(support::FileOperation::write);
    manager().saveMacro(makeMacro(L"N", {L"X(2)"}), fileFor(L"M"));
    EXPECT_NE(log.take().find("Failed to save macro file"), std::string::npos);
    EXPECT_EQ(run("M"), "X ");
    EXPECT_EQ(run("N"), "");
    EXPECT_EQ(messages, Strings());
}

TEST_F(Macros, MaySaveAddAndDeleteWhileTheyRun)
{
    std::function<void()> action = [] {
        manager().saveMacro(manager().findMacro(L"M"), fileFor(L"M"));
        // The step is running when the macro is copied and saved. If the stored copy kept that
        // mark, its first step would look busy for good.
        EXPECT_FALSE(manager().findMacro(L"M").elements().front().executing());
    };
    define("Act", {}, [&] { action(); });
    define("X");
    manager().addMacro(makeMacro(L"M", {L"Act", L"X"}));
    EXPECT_EQ(run("M"), "Act X ");

    action = [] {
        // Adding this many changes the manager's collection under the running macro, and the
        // deletion then removes the macro itself. X must still run, and only the next call finds
        // nothing.
        for (int added = 0; added < 9; ++added)
            manager().addMacro(makeMacro(L"Other", {L"X"}));
        manager().deleteMacro(fileFor(L"M"));
    };
    EXPECT_EQ(run("M"), "Act X ");
    EXPECT_EQ(run("M"), "");
}

TEST_F(Macros, KeepTheirKeysThroughARenameARestartAndAnImport)
{
    define("X");
    manager().addMacro(makeMacro(L"Cut", {L"X"}));
    keys().bindCommandToKey("CommandMacroManager_Cut", kKeyA);
    // The binding has to follow the command to its new name. The colon is also what separates the
    // fields of an export line, so the name must be quoted there to survive the import.
    manager().saveMacro(makeMacro(L"Cut: fine", {L"X"}), fileFor(L"Cut"));

    EXPECT_EQ(run("Cut"), "");
    EXPECT_EQ(stored(), (Strings{R"(true:GlobalCommands:"CommandMacroManager_Cut: fine":0x0041::::)", "3:Version"}));
    // A fresh manager stands for a restart: it knows just what was stored.
    EXPECT_EQ(KeybindingManager().findCommandBoundToKey(kKeyA), "CommandMacroManager_Cut: fine");
    importLines(stored());
    EXPECT_TRUE(keys().tryKey(kKeyA, KeyEvent::eType::press));
    EXPECT_EQ(takeCalls(), "X ");
}

TEST_F(Macros, KeepTheirKeysUnderTheNameThatTheNextStartWillRead)
{
    manager().addMacro(makeMacro(L"Cut", {L"X"}));
    keys().bindCommandToKey("CommandMacroManager_Cut", kKeyA);
    // The file gives this name back with the line break as a blank and the outer blanks gone. A
    // key stored under the unsaved spelling would find no command at the next start.
    manager().saveMacro(makeMacro(L" Fine\ncut ", {L"X"}), fileFor(L"Cut"));
    EXPECT_EQ(CommandMacro(fileFor(L"Cut")).name(), L"Fine cut");
    EXPECT_EQ(keysOf("Fine cut"), Keys{kKeyA});
}

TEST_F(Macros, AreNotAddedWithoutAFreeFileName)
{
    support::writeFile(fileFor(L"M"), "");
    // Together with "M" itself this takes all names up to "M(999)", after which the manager gives
    // up and registers no command.
    for (int number = 1; number < 1000; ++number)
        support::writeFile(fileFor((L"M(" + std::to_wstring(number) + L")").c_str()), "");
    manager().addMacro(makeMacro(L"M", {L"X"}));
    EXPECT_NE(log.take().find("Failed to save macro file"), std::string::npos);
    EXPECT_EQ(map.size(), 0u);
}

TEST_F(Macros, NeverTouchTheCommandOfANamesake)
{
    define("X", {ComplexKeyboardEvent()});
    define("Y");
    // Three macros share a name and get the files M, M(1) and M(2), but the command and its key
    // belong to the first.
    manager().addMacro(makeMacro(L"M", {L"X"}));
    manager().addMacro(makeMacro(L"M", {L"Y"}));
    manager().addMacro(makeMacro(L"M", {L"Y"}));
    keys().bindCommandToKey("CommandMacroManager_M", kKeyA);

    manager().deleteMacro(fileFor(L"M(2)"));
    // The second macro now gets a command of its own, and must not take along the key of the
    // first.
    manager().saveMacro(makeMacro(L"N", {L"Y"}), fileFor(L"M(1)"));
    EXPECT_EQ(run("N"), "Y ");
    EXPECT_EQ(keysOf("N"), Keys());

    keys().bindCommandToKey("CommandMacroManager_N", kKeyB);
    // Going back to the shared name must not hand key B to the first macro's command, nor may the
    // deletion below remove that command.
    manager().saveMacro(makeMacro(L"M", {L"Y"}), fileFor(L"M(1)"));
    manager().deleteMacro(fileFor(L"M(1)"));
    EXPECT_EQ(run("M"), "X ");
    EXPECT_EQ(keysOf("M"), Keys{kKeyA});
}

}  // namespace
