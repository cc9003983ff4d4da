#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <array>
#include <cstdint>
#include <ctime>

/// The seconds since the start of 1970, UTC.
[[nodiscard]] RUV_EXPORT std::uint32_t getTime32();

/// The local time as "Thu Jan  1 00:00:00 1970\n" when `full`, or else as "Thu Jan  1 00:00". Thread-safe.
[[nodiscard]] RUV_EXPORT WispenString<char> timeAsString(std::uint32_t secondsSince1970, bool full);

/// The full form, without allocating. Empty for a year that doesn't fit.
[[nodiscard]] RUV_EXPORT std::array<char, 26> localTimeText(std::time_t moment);
