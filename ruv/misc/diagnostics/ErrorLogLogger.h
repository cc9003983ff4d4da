#pragma once

#include "ruv/platform/base/Export.h"

namespace Qv {

/// Writes named durations to the log.
class RUV_EXPORT ErrorLogLogger {
public:
    /// Logs "name : 1.25ms" if the setting "log_timings" was on at the process's first call. Any thread may call.
    static void log(char const* name, double msecs);
};

}  // namespace Qv
