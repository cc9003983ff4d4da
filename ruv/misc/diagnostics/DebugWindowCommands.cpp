/*
 * Puts two commands for the debug window into the command map: one by a static object as the
 * library loads, the other when `dazu_init` runs, which first sees to it that there is a window to
 * toggle.
 */
#include "ruv/misc/diagnostics/DebugWindowCommands.h"

#include "ruv/misc/commands/CommandRegistrar.h"
#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/diagnostics/DebugWindow.h"

#include <utility>

namespace {

constexpr ResId kWindowCategoryText{12723};

CommandRegistrar const consoleCommand("Toggle win32 debug", toggleWin32Debug, {}, {}, eCmdScope::visibleIfNamed,
                                      MapItem());

}  // namespace

void dazu_init(Qv::Ptr<iStatusWindow::iEventHandler> handler)
{
    // With a window already there, the new handler is dropped unused.
    if (!window_)
        createDebugWindow(std::move(handler));

    Cmd::Presentation presentation;
    presentation.category = kWindowCategoryText;
    CommandMap::instance()->registerCommand(
        CommandMapRec("Toggle status window", toggleDazuWindow, presentation, CommandMapRec::kUserVisible, MapItem()));
}
