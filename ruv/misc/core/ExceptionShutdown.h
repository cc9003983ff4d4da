#pragma once

/// Ends the process after an exception that nothing caught: sets the crash flag, runs the shutdown callbacks for an
/// abnormal exit, and exits with status 1. It gives up on the callbacks when nine of them have thrown, or one
/// ends the thread.
///
/// Every call but the first returns at once.
void postExceptionShutdown();

/// Not 0 while the process is ending after a crash, when the shutdown should be quick. Usable on any thread.
[[nodiscard]] int get_crash_flag() noexcept;
void set_crash_flag(int flag) noexcept;
