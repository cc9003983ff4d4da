#pragma once

#include "ruv/platform/base/Export.h"

#include <type_traits>
#include <utility>

/// A `NumRange` that is made with its smaller value as the start.
struct RUV_EXPORT Ordered {};

/// A `NumRange` that keeps its values as they are given, so that either may be a marker such as "open".
struct RUV_EXPORT Unordered {};

/// A pair of numbers. Whether the end belongs to the range is for its user to say.
template <class T, class Order = Ordered>
struct NumRange {
    static_assert(std::is_same_v<Order, Ordered> || std::is_same_v<Order, Unordered>);

    constexpr NumRange() noexcept = default;

    constexpr NumRange(T first, T second) noexcept : start(first), end(second)
    {
        if (std::is_same_v<Order, Ordered> && end < start)
            std::swap(start, end);
    }

    constexpr bool operator==(NumRange const&) const noexcept = default;

    T start{};
    T end{};
};
