#pragma once

#include "ruv/misc/core/Ptr.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iStatusWindow.h"

/// Makes the debug window unless there is one, and registers the command "Toggle status window". The application calls
/// it once its preferences are up, on the thread that uses the command map.
///
/// The hidden command "Toggle win32 debug" needs no call: it is there while the library is loaded.
RUV_EXPORT void dazu_init(Qv::Ptr<iStatusWindow::iEventHandler> handler);
