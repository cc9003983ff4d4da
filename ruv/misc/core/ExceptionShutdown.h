#pragma once

#include "ruv/platform/base/Export.h"

/// Ends the process after an exception that nothing caught: sets the crash flag, runs the shutdown callbacks for an
/// abnormal exit, and exits with status 1. It gives up on the callbacks when nine of them have thrown, or one
/// ends the thread.
///
/// Every call but the first returns at once.
RUV_EXPORT void postExceptionShutdown();

/// Not 0 while the process is ending after a crash, when the shutdown should be quick. Usable on any thread.
[[nodiscard]] RUV_EXPORT int get_crash_flag() noexcept;
RUV_EXPORT void set_crash_flag(int flag) noexcept;
