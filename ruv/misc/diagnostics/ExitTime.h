#pragma once

#include "ruv/platform/base/Export.h"

#include <cstddef>

/// Starts the clock for the length of the run, which otherwise counts from the start of the process. Only the first
/// call has an effect, and takes the service lock. Gives 0.
RUV_EXPORT int except_init();

/// The room that `getExitTimeStr` may need, with the terminator.
inline constexpr std::size_t kExitTimeSize = 100;

/// Writes a line with the local time and the length of the run, which is processor time, not time on the wall.
/// Allocates nothing of its own, so it serves a process that is failing.
RUV_EXPORT void getExitTimeStr(char* out);

/// The same for a run of `seconds`: "59 seconds", "1 minute", "2 hours, 0 minute".
RUV_EXPORT void getExitTimeStr(char* out, int seconds);
