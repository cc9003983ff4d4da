#pragma once

#include "ruv/misc/core/Ptr.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iStatusWindow.h"

// The window that shows what the writers of DebugText.h write. Make, toggle and shut it down on one thread at a time;
// the rest is usable on any thread.

/// The platform's window, or null. Only for the thread that makes it and shuts it down.
RUV_EXPORT extern constinit Qv::Ptr<iStatusWindow>& window_;

// The size of the grid: the settings "dazu_width" and "dazu_height", each read once. One that is absent or unusable
// gives 80 columns or 25 rows.
[[nodiscard]] RUV_EXPORT int dazu_width();
[[nodiscard]] RUV_EXPORT int dazu_height();

/// Makes a blank grid and a window for it, in place of the former ones. The window is visible when it was so in the
/// last run, and stays on top when the setting "console_on_top" isn't 0. The platform may give no window.
RUV_EXPORT void createDebugWindow(Qv::Ptr<iStatusWindow::iEventHandler> handler);

/// Shows or hides the window, and keeps that in the preference "Show debug window". Does nothing without a window.
RUV_EXPORT void toggleDazuWindow();

/// Toggles the window unless it is already as asked.
RUV_EXPORT void showDebugWindow(bool show);

[[nodiscard]] RUV_EXPORT bool debugWindowIsVisible();

/// Has a visible window that doesn't repaint by itself repaint the rows that have changed.
RUV_EXPORT void dazu_update();

/// Releases the window, whose listeners are told nothing more. The writers go on filling the grid.
RUV_EXPORT void dazu_shutdown();
