#pragma once

namespace Qv {

/// Writes named durations to the log.
class ErrorLogLogger {
public:
    /// Logs "name : 1.25ms" if the setting "log_timings" was on at the process's first call. Any thread may call.
    static void log(char const* name, double msecs);
};

}  // namespace Qv
