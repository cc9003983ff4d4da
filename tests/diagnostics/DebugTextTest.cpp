/*
 * Checks the text grid behind the debug window: writing at the cursor, writing by position, change
 * marks, listeners and the copy to the console. The fixture installs a 5 by 3 grid in the global
 * state that the dazu functions share, and puts that state back afterwards. Most tests write
 * something and compare `repaint`, which shows the rows with their marks and clears the marks, so
 * the next call reports only newer changes. The last test reads the grid while two threads write
 * to it.
 */
#include "ruv/misc/core/DebugText.h"

#include "ruv/misc/core/detail/DebugWindowState.h"
#include "ruv/misc/diagnostics/Log.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Test.h"

#include <climits>
#include <thread>

using namespace Qv::detail;

namespace {

struct CountingListener : iStatusWindow::iChangeListener {
    void contentsChanged() override { ++calls; }

    int calls = 0;
};

/// A visible grid of 5 by 3, whose last two rows scroll.
class DebugText : public testing::Test {
protected:
    DebugText()
    {
        // Rows from the message line down take the running text and scroll, and row 0 above it
        // stays put. The cursor starts on the first of them.
        dazu_message_line = 1;
        dazu = {0, 1};
        grid = Qv::makePtr<WindowContents>(5, 3);
        setDebugWindowContents(grid);
        debugWindowShown = true;
    }

    ~DebugText() override
    {
        debugWindowShown = false;
        setDebugWindowContents(nullptr);
        dazu_message_line = messageLine_;
        dazu = {0, messageLine_};
    }

    /// The rows, each followed by '*' when it is marked and else by '|'. Clears the marks.
    std::wstring repaint() const
    {
        std::wstring rows;
        for (int row = 0; row < grid->getSize().y; ++row) {
            rows += grid->getLine(row).view();
            rows += grid->isLineChanged(row) ? L'*' : L'|';
            grid->clearLineChanged(row);
        }
        return rows;
    }

    Qv::Ptr<WindowContents> grid;
    support::CapturedLog log;

private:
    // Members are initialised before the constructor body runs, so this holds the value from
    // before the fixture changed it.
    int const messageLine_ = dazu_message_line;
};

TEST_F(DebugText, WrapsLateAndScrollsBelowTheMessageLine)
{
    dazu_putstr(0, 0, L"top");
    dazu_printf("%d", 12345);
    EXPECT_EQ(repaint(), L"top  *12345*     |");
    // The fifth character leaves the cursor at column 5, past the last one. The line breaks only
    // when another character arrives, so a full row does not leave an empty one below it.
    EXPECT_EQ(dazu, XY(5, 1));

    dazu_write("6\xE9");
    EXPECT_EQ(repaint(), L"top  |12345|6\u00e9   *");
    // A line that was handed out is a snapshot: the scrolling below must not change it.
    auto const handedOut = grid->getLine(2);
    dazu_wcharacter_write(L'\u20ac');
    dazu_character_write('\n');
    EXPECT_EQ(repaint(), L"top  |6\u00e9\u20ac  *     *");
    EXPECT_EQ(handedOut, L"6\u00e9   ");
}

TEST_F(DebugText, TabsAndReturnsOverwrite)
{
    dazu_write("abcde");
    dazu = {0, 1};
    // At column 0 the tab does not move, so "x" lands there. The next tab goes from column 1 to 3
    // and blanks what it passes, "y" replaces the "d", and "z" overwrites the "x". The "e" is left
    // alone.
    dazu_write("\tx\ty\rz");
    EXPECT_EQ(repaint(), L"     |z  ye*     |");

    dazu = {4, 1};
    dazu_write("\t");
    EXPECT_EQ(repaint(), L"     |z  y *     |");
    // From column 4 the tab goes to 6, although the row has only 5 columns.
    EXPECT_EQ(dazu, XY(6, 1));
}

TEST_F(DebugText, WritingByPositionIsClipped)
{
    dazu_putstr(3, 0, L"abcdef");
    // A null text writes nothing, yet its row counts as changed. The positions outside the grid
    // mark no row.
    dazu_putstr(0, 1, nullptr);
    for (XY<int> const& outside : {XY(-1, 2), XY(5, 2), XY(0, -1), XY(0, 3)}) {
        dazu_putstr(outside.x, outside.y, L"abc");
        dazu_putc(outside.x, outside.y, L'a');
    }
    EXPECT_EQ(repaint(), L"   ab*     *     |");

    dazu_putc(0, 2, L'c');
    // The last two arguments are the right and bottom edges, themselves left out. This clears
    // column 4 of row 0 only, and the next call, from row 1 to row 1, covers nothing and marks
    // nothing.
    dazu_clear_rect(4, INT_MIN, INT_MAX, 1);
    dazu_clear_rect(0, 1, 5, 1);
    EXPECT_EQ(repaint(), L"   a *     |c    *");
    dazu_clear_rect(INT_MIN, 1, 4, INT_MAX);
    EXPECT_EQ(repaint(), L"   a |     *     *");
    EXPECT_EQ(dazu, XY(0, 1));
}

TEST_F(DebugText, SurvivesAnyCursorMessageLineAndSize)
{
    for (int const wild : {INT_MIN, INT_MAX}) {
        dazu_message_line = wild;
        dazu = {wild, wild};
        dazu_write("a\t\n");
        EXPECT_EQ(dazu.x, 0);
        EXPECT_EQ(grid->getLine(wild), L"");
        EXPECT_FALSE(grid->isLineChanged(wild));
    }
    // The height must exceed the message line, so 7 rows fall back to the standard 80 by 25 and 8
    // rows are accepted. A width of 0 and huge sizes fall back as well.
    dazu_message_line = 7;
    EXPECT_EQ(WindowContents(0, 7).getSize(), XY(80, 25));
    EXPECT_EQ(WindowContents(INT_MAX, INT_MAX).getSize(), XY(80, 25));
    EXPECT_EQ(WindowContents(1, 8).getSize(), XY(1, 8));
}

TEST_F(DebugText, ListenersHearOfEachOutermostBatch)
{
    CountingListener listener;
    grid->addChangeListener(&listener);
    // Writing by position marks the row but does not call the listeners.
    dazu_putc(0, 0, L'a');
    EXPECT_EQ(listener.calls, 0);
    dazu_write("several\nlines");
    EXPECT_EQ(listener.calls, 1);
    grid->batch([] {
        // Both calls run inside the outer batch, so the listener hears of them once, when that
        // batch ends.
        dazu_clear_rect(0, 0, 5, 3);
        dazu_wcharacter_write(L'b');
    });
    EXPECT_EQ(listener.calls, 2);

    grid->removeChangeListeners();
    dazu_write("c");
    EXPECT_EQ(listener.calls, 2);
}

TEST_F(DebugText, ShowsOnlyTheNewLinesOfLogBoth)
{
    Log("a");
    // This repeats the line logged just before it, so the window does not show it. The "c" is
    // missing because the window is hidden by then.
    LogBoth("a");
    LogBoth("b");
    debugWindowShown = false;
    LogBoth("c");
    EXPECT_EQ(repaint(), L"     |b    *     |");
}

TEST_F(DebugText, CopiesToTheConsoleOnlyWhileSwitchedOnAndVisible)
{
    toggleWin32Debug();
    dazu_printf("a");
    // The console gets 2047 of the 3000 spaces and the grid none of them, which is why "c" follows
    // "a" directly.
    dazu_printf("%3000s", "");
    debugWindowShown = false;
    dazu_printf("b");
    dazu_putstr(0, 0, L"b");
    debugWindowShown = true;
    toggleWin32Debug();
    dazu_printf("c");

    EXPECT_EQ(log.console(), "------------------ Quorivex Win32 debug output ON ------------------\n  \na" +
                                 std::string(2047, ' ') +
                                 "------------------ Quorivex Win32 debug output OFF -----------------\n  \n");
    EXPECT_EQ(repaint(), L"     |ac   *     |");
    EXPECT_EQ(log.text(), "");
}

TEST_F(DebugText, WritersDoNothingWithoutAGrid)
{
    setDebugWindowContents(nullptr);
    dazu_printf("a");
    dazu_character_write('a');
    dazu_wcharacter_write(L'a');
    dazu_putc(0, 0, L'a');
    dazu_clear_rect(0, 0, 1, 1);
    EXPECT_EQ(dazu, XY(0, 1));
}

TEST_F(DebugText, AReaderNeverSeesHalfABatch)
{
    auto const keepWriting = [](std::stop_token const& stop, char const* row) {
        while (!stop.stop_requested())
            dazu_write(row);
    };
    // Five characters fill a row exactly, so after the first few writes each one starts by moving
    // on to a fresh bottom row. The threads are declared in the test body and so are stopped and
    // joined before the fixture takes the grid away, even when an assertion ends the test early.
    std::jthread const first(keepWriting, "aaaaa");
    std::jthread const second(keepWriting, "bbbbb");
    for (int changes = 0; changes < 50;) {
        // Counting changes instead of rounds makes sure that the reader has really met the writers
        // at work.
        changes += grid->isLineChanged(2);
        grid->clearLineChanged(2);
        auto const line = grid->getLine(2);
        // A row read in the middle of a write would hold blanks or a mixture of both letters.
        ASSERT_EQ(line.view(), std::wstring(5, line[0]));
    }
}

}  // namespace
