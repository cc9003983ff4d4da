#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/ThreadId.h"

// The service lock: one recursive lock for the whole process, usable at any time in its life. A co-process that holds
// it is not ended by `KillMyselfCheck`.

/// Called by the application at start. The first call gives the setting "disable_pin", -1 by default; later ones
/// give 1.
RUV_EXPORT int service_init();

/// Takes the lock. Each call is undone by one `service_enable` on the same thread.
RUV_EXPORT void service_disable();
RUV_EXPORT void service_enable();

/// The holder, or `CriticalSection::kNoOwner`.
[[nodiscard]] RUV_EXPORT Qv::ThreadId who_owns_service_lock();

/// Does nothing: no service here needs the application's window.
RUV_EXPORT void setMainWindowHandle(unsigned long window);
