/*
 * Checks the life of the debug window: creation, the toggle command, the stored settings,
 * repainting and release. The fixture itself stands in as the user interface, so the code under
 * test gets its windows from `createStatusWindow` and receives a `RecordingWindow`. That window
 * draws nothing and notes what happens to it in the fixture's `Record`, which a test can still
 * read once the window is released. `dazu_init` adds the command to what `createDebugWindow` does,
 * and most tests call the latter directly.
 */
#include "ruv/misc/diagnostics/DebugWindow.h"

#include "ruv/misc/commands/CommandMap.h"
#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/diagnostics/DebugWindowCommands.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iUserInterface.h"
#include "tests/support/Test.h"

#include <functional>

namespace {

/// What the windows of a test have been through.
struct Record {
    Qv::Ptr<iStatusWindow::iContents> contents;
    Qv::Ptr<iStatusWindow::iEventHandler> handler;
    int windowsMade = 0;
    int changesHeard = 0;
    int updates = 0;
    bool onTop = false;
    bool selfUpdating = false;
    // Starts as a function that does nothing, because calling an empty std::function throws.
    std::function<void()> duringUpdate = [] {};
};

class RecordingWindow final : public iStatusWindow, public iStatusWindow::iChangeListener {
public:
    RecordingWindow(Record& record, bool visible) : record_(record), visible_(visible)
    {
        // `record.contents` must be set before the window is made, as `createStatusWindow` does.
        record_.contents->addChangeListener(this);
    }

    void setEventHandler(Qv::Ptr<iEventHandler> handler) override { record_.handler = handler; }
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() override { return visible_; }
    bool isSelfUpdating() const override { return record_.selfUpdating; }
    void contentsChanged() override { ++record_.changesHeard; }

    void update() override
    {
        ++record_.updates;
        record_.duringUpdate();
    }

private:
    Record& record_;
    bool visible_;
};

struct IdleHandler final : iStatusWindow::iEventHandler {
    void closeRequested() override {}
};

class DebugWindow : public testing::Test, public iUserInterface {
protected:
    // This runs before the members are destroyed, so the window goes while the `Record` it refers
    // to still exists.
    ~DebugWindow() override { dazu_shutdown(); }

    Qv::Ptr<iStatusWindow> createStatusWindow(Qv::Ptr<iStatusWindow::iContents> contents, bool onTop,
                                              bool visible) override
    {
        if (!givesWindows)
            return nullptr;
        ++record.windowsMade;
        record.contents = contents;
        record.onTop = onTop;
        return Qv::makePtr<RecordingWindow>(record, visible);
    }

    bool isKeyDown(std::uint32_t) override { return false; }
    void heartbeat() override {}

    Record record;
    bool givesWindows = true;
    CommandMap& commands = *CommandMap::instance();

private:
    ScopedService<iUserInterface, Qv::Platform::nativeUserInterface> const installed_{OS().ui, *this};
};

TEST_F(DebugWindow, IsMadeOnceAndToggledByItsCommand)
{
    auto const handler = Qv::makePtr<IdleHandler>();
    dazu_init(handler);
    // The command map is shared by the whole program, so the count is taken after the first
    // `dazu_init` and only the difference matters.
    auto const commandCount = commands.size();
    dazu_init(nullptr);
    EXPECT_EQ(record.windowsMade, 1);
    // The second call passed null, and the handler of the first one must stay.
    EXPECT_EQ(record.handler, handler);
    EXPECT_EQ(record.contents->getSize(), XY(80, 25));
    EXPECT_FALSE(record.onTop);
    EXPECT_EQ(commands.size(), commandCount);

    auto const index = commands.findCommand("Toggle status window");
    ASSERT_NE(commands.getCommand(index), nullptr);
    EXPECT_EQ(commands.getCommand(index)->attribs(), CommandMapRec::kUserVisible);
    EXPECT_EQ(commands.getCommand(index)->category(), L"Diagnostics");

    // Text printed while the window is hidden is dropped, so the message line begins with "shown"
    // after the toggle.
    dazu_printf("hidden");
    commands.callCommand(index, {});
    dazu_printf("shown");
    EXPECT_TRUE(record.contents->getLine(dazu_message_line).startsWith(L"shown "));
}

TEST_F(DebugWindow, ComesBackAsItWasLeft)
{
    createDebugWindow(nullptr);
    for (bool const visible : {true, true, false}) {
        showDebugWindow(visible);
        // The default is the opposite of the expected value, so a preference that was not stored
        // cannot pass.
        EXPECT_EQ(prefs().getPreference("Show debug window", !visible), visible);
        createDebugWindow(nullptr);
        EXPECT_EQ(debugWindowIsVisible(), visible);
    }
}

TEST_F(DebugWindow, TakesUsableSettings)
{
    GlobalConfig().setValue("dazu_width", 100);
    // The height has to exceed the message line, so this value is refused and 25 is used, while
    // the width of 100 is kept.
    GlobalConfig().setValue("dazu_height", dazu_message_line);
    // A setting other than 0 or 1 still counts as on.
    GlobalConfig().setValue("console_on_top", 2);
    createDebugWindow(nullptr);
    EXPECT_EQ(record.contents->getSize(), XY(100, 25));
    EXPECT_EQ(dazu_height(), 25);
    EXPECT_TRUE(record.onTop);
}

TEST_F(DebugWindow, RepaintsOnlyWhatIsDueAndLosesNoChange)
{
    createDebugWindow(nullptr);
    showDebugWindow(true);
    // No row has changed yet, so this does not call the window's `update`.
    dazu_update();
    dazu_putstr(0, 1, L"one");
    dazu_putstr(0, 2, L"two");
    record.selfUpdating = true;
    // A window that updates itself is left alone.
    dazu_update();
    EXPECT_EQ(record.updates, 0);

    record.selfUpdating = false;
    // Writes to a row while it is being painted. Its mark must survive, so the marks have to be
    // cleared before the window's `update` runs and not after it.
    record.duringUpdate = [] { dazu_putstr(0, 2, L"late"); };
    dazu_update();
    EXPECT_FALSE(record.contents->isLineChanged(1));
    EXPECT_TRUE(record.contents->isLineChanged(2));
    // This paints the late text. The function writes the same text once more, which marks nothing,
    // so the third call finds no work and the count stays at 2.
    dazu_update();
    dazu_update();
    EXPECT_EQ(record.updates, 2);
}

TEST_F(DebugWindow, AReleasedWindowHearsNoMore)
{
    createDebugWindow(nullptr);
    showDebugWindow(true);
    dazu_printf("a");
    // The window has to leave the listeners of the grid here, because the grid lives on: the "b"
    // is still written to it but no longer heard.
    dazu_shutdown();
    dazu_printf("b");
    dazu_update();
    EXPECT_EQ(record.changesHeard, 1);
    EXPECT_FALSE(window_);
    EXPECT_TRUE(record.contents->getLine(dazu_message_line).startsWith(L"ab"));
}

TEST_F(DebugWindow, ThePlatformMayGiveNone)
{
    givesWindows = false;
    dazu_init(nullptr);
    ASSERT_NE(commands.findCommand("Toggle status window"), CommandMap::kNoCommand);
    // The command exists without a window. Calling it must neither report a visible window nor
    // store the preference as on.
    commands.callCommand("Toggle status window", {});
    EXPECT_FALSE(debugWindowIsVisible());
    EXPECT_FALSE(prefs().getPreference("Show debug window", false));
}

}  // namespace
