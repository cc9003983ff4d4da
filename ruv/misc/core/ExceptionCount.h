#pragma once

#include "ruv/platform/base/Export.h"

// The count of exceptions that nothing caught. Only the first is handled, and from then on `ruv_splat` does nothing, so
// that the handling isn't cut short. Usable on any thread.

/// The number of exceptions counted so far. It never goes down.
[[nodiscard]] RUV_EXPORT int exceptionInProgress() noexcept;

/// Counts one more, and gives the count before: 0 for the first.
RUV_EXPORT int countException() noexcept;
