/*
 * Shows a message box under a `LifeSupport` object, which lives until the function returns and so
 * spans the wait for the user.
 */
#include "ruv/misc/diagnostics/ShowError.h"

#include "ruv/misc/tasks/SystemWatchdog.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iShell.h"

void showError(char const* message, bool show)
{
    SystemWatchdog::LifeSupport const lifeSupport;
    if (show)
        OS().shell().messageBox(OS().files().getProductName(), Qv::WStringFromAscii(message), iShell::eButtons::ok,
                                iShell::eIcon::none);
}
