/*
 * Factors between units of clock time, with a day of 24 hours.
 */
#pragma once

namespace Qv::detail {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kMinutesPerHour = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86400;

}  // namespace Qv::detail
