#pragma once

#include "ruv/platform/base/Export.h"

/// Logs the calling thread's stack under a title. Writes nothing when the stack can't be had.
RUV_EXPORT void logStacktrace(char const* title);
