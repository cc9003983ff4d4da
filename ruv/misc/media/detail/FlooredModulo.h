#pragma once

#include <cstdint>

namespace Qv::detail {

/// From 0 to `divisor - 1`, for a negative value too. `divisor` is positive.
constexpr std::int64_t flooredModulo(std::int64_t value, std::int64_t divisor) noexcept
{
    std::int64_t const remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

}  // namespace Qv::detail
