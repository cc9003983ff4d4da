#pragma once

#include "ruv/misc/core/WispenString.h"

#include <array>
#include <ctime>
#include <optional>

namespace Qv::detail {

/// The year from which `tm_year` counts.
inline constexpr int kTmBaseYear = 1900;

inline constexpr std::array kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

/// In the zone that is local at this moment. Nothing for a time whose year doesn't fit.
[[nodiscard]] std::optional<std::tm> breakDownLocally(std::time_t time);

/// As `strftime`, in English whatever the locale. Empty when the text would pass 255 characters.
[[nodiscard, gnu::format(strftime, 1, 0)]] WispenString<wchar_t> formatTime(char const* pattern, std::tm const& fields);

}  // namespace Qv::detail
