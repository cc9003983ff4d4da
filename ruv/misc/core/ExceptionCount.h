#pragma once

// The count of exceptions that nothing caught. Only the first is handled, and from then on `ruv_splat` does nothing, so
// that the handling isn't cut short. Usable on any thread.

/// The number of exceptions counted so far. It never goes down.
[[nodiscard]] int exceptionInProgress() noexcept;

/// Counts one more, and gives the count before: 0 for the first.
int countException() noexcept;
