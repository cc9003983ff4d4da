#pragma once

#include "ruv/misc/config/UIString.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iShell.h"

/// The folder's name for the user, not yet resolved. Folders that users don't browse have `ResId::none`.
[[nodiscard]] RUV_EXPORT UIString getDisplayString(iShell::eFolderLocation location);
