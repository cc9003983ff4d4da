#pragma once

#include <cstdint>

/// Time-outs are milliseconds on the monotonic clock. 0 only looks; this one never passes.
inline constexpr std::uint32_t kWaitForever = 0xFFFFFFFF;

enum class eWaitResult : std::int32_t {
    timedOut = 1,
    signalled = 3,  ///< The event was set, the count or the mutex was taken, or the thread has ended.
};
