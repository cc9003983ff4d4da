#pragma once

#include <functional>
#include <thread>

#include <sys/types.h>

namespace support {

/// Returns once the kernel reports the thread, or a process's first thread, asleep.
void awaitSleepOf(pid_t task);

/// Runs `wait` on a new thread, and returns once that is blocked in it. `wait` must not sleep for any other reason.
[[nodiscard]] std::thread startBlocked(std::function<void()> wait);

}  // namespace support
