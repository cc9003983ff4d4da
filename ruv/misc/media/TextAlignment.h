#pragma once

#include <cstdint>

namespace TextAlignment {

/// Where a line of text stands between the margins.
enum class eXAlign : std::int32_t { left = 0, right = 1, centred = 2 };

}  // namespace TextAlignment
