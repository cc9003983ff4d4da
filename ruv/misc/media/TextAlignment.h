#pragma once

#include "ruv/misc/core/WispenString.h"

#include <cstdint>

namespace TextAlignment {

/// Where a line of text stands between the margins.
enum class eXAlign : std::int32_t { left = 0, right = 1, centred = 2 };

}  // namespace TextAlignment

// The text to store, and back. An unknown value or text counts as `centred`.
[[nodiscard]] WispenString<char> textAlignmentAsString(TextAlignment::eXAlign align);
[[nodiscard]] TextAlignment::eXAlign textAlignment(WispenString<char> const& text);
