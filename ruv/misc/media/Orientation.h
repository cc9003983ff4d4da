#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

enum class Orientation : std::int32_t { horizontal = 0, vertical = 1 };

// The text to store, and back. An unknown value or text counts as `horizontal`.
[[nodiscard]] RUV_EXPORT WispenString<char> orientationAsString(Orientation value);
[[nodiscard]] RUV_EXPORT Orientation orientation(WispenString<char> const& text);
