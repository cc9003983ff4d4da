#include "ruv/misc/diagnostics/DebugWindow.h"

#include "ruv/misc/config/ConfigLookups.h"
#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/core/detail/DebugWindowState.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iUserInterface.h"

#include <utility>
#include <vector>

using Qv::detail::debugWindowContents;
using Qv::detail::debugWindowShown;
using Qv::detail::WindowContents;

namespace {

constexpr char kShowPreference[] = "Show debug window";

/// Never releases the window, since a line that is logged during exit still reaches its listeners. `NoDestructor`
/// can't serve here: it is no constant, and `window_` must be usable before any constructor has run.
union WindowSlot {
    constexpr WindowSlot() : window() {}
    ~WindowSlot() {}

    Qv::Ptr<iStatusWindow> window;
};

constinit WindowSlot slot;

Qv::Ptr<iStatusWindow> currentWindow()
{
    ScopedLock const held(WindowContents::lock());
    return window_;
}

/// Gives back the former window, so that it dies outside the lock.
Qv::Ptr<iStatusWindow> exchangeWindow(Qv::Ptr<iStatusWindow> window)
{
    ScopedLock const held(WindowContents::lock());
    return std::exchange(window_, std::move(window));
}

void removeChangeListeners()
{
    if (auto const grid = debugWindowContents())
        grid->removeChangeListeners();
}

struct ChangedRow {
    int row;
    WispenString<wchar_t> text;
};

std::vector<ChangedRow> changedRows(WindowContents& grid)
{
    ScopedLock const held(WindowContents::lock());
    std::vector<ChangedRow> rows;
    for (int row = 0; row < grid.getSize().y; ++row) {
        if (grid.isLineChanged(row))
            rows.push_back({row, grid.getLine(row)});
    }
    return rows;
}

/// A row that another thread has written to during the repaint keeps its mark.
void clearMarks(WindowContents& grid, std::vector<ChangedRow> const& repainted)
{
    ScopedLock const held(WindowContents::lock());
    for (auto const& [row, text] : repainted) {
        if (grid.getLine(row) == text)
            grid.clearLineChanged(row);
    }
}

}  // namespace

constinit Qv::Ptr<iStatusWindow>& window_ = slot.window;

int dazu_width()
{
    static int const width = WindowContents::usableWidth(config_int("dazu_width", WindowContents::kDefaultWidth));
    return width;
}

int dazu_height()
{
    static int const height = WindowContents::usableHeight(config_int("dazu_height", WindowContents::kDefaultHeight));
    return height;
}

void createDebugWindow(Qv::Ptr<iStatusWindow::iEventHandler> handler)
{
    auto const grid = Qv::makePtr<WindowContents>(dazu_width(), dazu_height());
    removeChangeListeners();
    Qv::detail::setDebugWindowContents(grid);

    bool const onTop = config_int("console_on_top", 0) != 0;
    auto const window = OS().ui().createStatusWindow(grid, onTop, prefs().getPreference(kShowPreference, false));
    exchangeWindow(window);
    if (window)
        window->setEventHandler(std::move(handler));
    debugWindowShown = debugWindowIsVisible();
}

void toggleDazuWindow()
{
    auto const window = currentWindow();
    if (!window)
        return;
    window->setVisible(!window->isVisible());
    bool const visible = window->isVisible();
    debugWindowShown = visible;
    prefs().setPreference(kShowPreference, visible);
}

void showDebugWindow(bool show)
{
    if (debugWindowIsVisible() != show)
        toggleDazuWindow();
}

bool debugWindowIsVisible()
{
    auto const window = currentWindow();
    return window && window->isVisible();
}

void dazu_update()
{
    if (!debugWindowShown)
        return;
    auto const window = currentWindow();
    auto const grid = debugWindowContents();
    if (!window || !grid || window->isSelfUpdating())
        return;

    auto const rows = changedRows(*grid);
    if (rows.empty())
        return;
    window->update();  // Outside the lock: it may wait for a thread that reads the grid.
    clearMarks(*grid, rows);
}

void dazu_shutdown()
{
    removeChangeListeners();
    exchangeWindow(nullptr);
}
