#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

namespace TextAlignment {

/// Where a line of text stands between the margins.
enum class eXAlign : std::int32_t { left = 0, right = 1, centred = 2 };

}  // namespace TextAlignment

// The text to store, and back. An unknown value or text counts as `centred`.
[[nodiscard]] RUV_EXPORT WispenString<char> textAlignmentAsString(TextAlignment::eXAlign align);
[[nodiscard]] RUV_EXPORT TextAlignment::eXAlign textAlignment(WispenString<char> const& text);
