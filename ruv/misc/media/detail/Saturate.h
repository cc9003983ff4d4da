#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>

namespace Qv::detail {

/// The signed integer `value` as the narrower type `To`, or the nearest value that this can hold.
template <std::signed_integral To, class From>
constexpr To saturate(From value) noexcept
{
    static_assert(sizeof(From) > sizeof(To) && !std::floating_point<From>);
    using Limits = std::numeric_limits<To>;
    if (value < Limits::min())
        return Limits::min();
    return value > Limits::max() ? Limits::max() : static_cast<To>(value);
}

/// `value` without its fraction, or the nearest that an `int` can hold. 0 for NaN.
inline int truncateToInt(double value) noexcept
{
    using Limits = std::numeric_limits<int>;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace Qv::detail
