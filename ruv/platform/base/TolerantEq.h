#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>

namespace Qv {

/// How far two numbers may differ and still count as equal: this part of the larger, but never less than this amount.
template <std::floating_point T>
inline constexpr T kTolerance = static_cast<T>(std::same_as<T, float> ? 1e-6 : 1e-9);

}  // namespace Qv

/// Equality that forgives rounding. An infinity equals only itself, and NaN nothing.
template <std::floating_point T>
[[nodiscard]] bool TolerantEq(T a, T b) noexcept
{
    if (!std::isfinite(a) || !std::isfinite(b))
        return a == b;
    return std::abs(a - b) <= Qv::kTolerance<T> * std::max({T(1), std::abs(a), std::abs(b)});
}
