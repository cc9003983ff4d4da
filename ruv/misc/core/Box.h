#pragma once

#include "ruv/misc/core/XY.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/TolerantEq.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace Qv {

/// y grows upwards, as in pictures: a valid box has bottom <= top.
struct RUV_EXPORT BottomUpTraits {
    static constexpr bool kBottomIsLow = true;
};

/// y grows downwards, as on screen: a valid box has top <= bottom.
struct RUV_EXPORT TopDownTraits {
    static constexpr bool kBottomIsLow = false;
};

/// An axis-aligned rectangle. Its edges belong to it.
///
/// Nothing puts the edges in order but `validate()`; the tests of position and `clip` expect valid boxes.
template <class T, class Traits>
struct Box {
    constexpr Box() noexcept = default;

    /// `y1` is the edge with the smaller y: the bottom of a bottom-up box and the top of a top-down one.
    constexpr Box(T x1, T y1, T x2, T y2) noexcept { set(x1, y1, x2, y2); }

    /// `origin` is the corner with the smaller x and y.
    constexpr Box(XY<T> const& origin, XY<T> const& size) noexcept
        : Box(origin.x, origin.y, origin.x + size.x, origin.y + size.y)
    {
    }

    constexpr void set(T x1, T y1, T x2, T y2) noexcept
    {
        left = x1;
        low() = y1;
        right = x2;
        high() = y2;
    }

    // Measures. A size is never negative, whatever the order of the edges.

    T width() const noexcept { return std::abs(right - left); }
    T height() const noexcept { return std::abs(top - bottom); }
    T area() const noexcept { return width() * height(); }
    XY<T> size() const noexcept { return {width(), height()}; }

    T centreX() const noexcept { return left + width() / 2; }
    T centreY() const noexcept { return low() + height() / 2; }
    XY<T> centre() const noexcept { return {centreX(), centreY()}; }

    // Tests. Only the first two allow for rounding, by `TolerantEq`.

    bool isEmpty() const noexcept { return same(width(), 0) || same(height(), 0); }

    bool operator==(Box const& other) const noexcept
    {
        return same(left, other.left) && same(bottom, other.bottom) && same(right, other.right) && same(top, other.top);
    }

    constexpr bool contains(T x, T y) const noexcept { return left <= x && x <= right && low() <= y && y <= high(); }

    constexpr bool contains(Box const& other) const noexcept
    {
        return contains(other.left, other.bottom) && contains(other.right, other.top);
    }

    /// Boxes that touch overlap.
    constexpr bool overlaps(Box const& other) const noexcept
    {
        return left <= other.right && other.left <= right && low() <= other.high() && other.low() <= high();
    }

    // Changes

    /// Swaps edges that are in the wrong order.
    constexpr void validate() noexcept
    {
        if (left > right)
            std::swap(left, right);
        if (low() > high())
            std::swap(bottom, top);
    }

    /// Grows to take in the point, and tells whether it had to.
    constexpr bool extend(T x, T y) noexcept
    {
        bool const wider = extendRange(left, right, x);
        bool const taller = extendRange(low(), high(), y);
        return wider || taller;
    }

    constexpr bool extend(Box const& other) noexcept
    {
        bool const forFirstCorner = extend(other.left, other.bottom);
        bool const forSecondCorner = extend(other.right, other.top);
        return forFirstCorner || forSecondCorner;
    }

    /// Shrinks to the part that lies in `other`, and tells whether it had to. When there is no such part, the box
    /// collapses onto its own (left, bottom) corner and the result is true.
    constexpr bool clip(Box const& other) noexcept
    {
        if (!overlaps(other)) {
            right = left;
            top = bottom;
            return true;
        }
        bool const sticksOut = left < other.left || low() < other.low() || right > other.right || high() > other.high();
        set(std::max(left, other.left), std::max(low(), other.low()), std::min(right, other.right),
            std::min(high(), other.high()));
        return sticksOut;
    }

    constexpr void translate(T dx, T dy) noexcept { set(left + dx, low() + dy, right + dx, high() + dy); }

    /// Moves each edge outwards, so the width grows by twice `dx`.
    constexpr void inflate(T dx, T dy) noexcept { set(left - dx, low() - dy, right + dx, high() + dy); }

    /// Moves each edge inwards, even past the opposite one.
    constexpr void deflate(T dx, T dy) noexcept { inflate(-dx, -dy); }

    T left{};
    T bottom{};
    T right{};
    T top{};

private:
    constexpr T& low() noexcept { return Traits::kBottomIsLow ? bottom : top; }
    constexpr T& high() noexcept { return Traits::kBottomIsLow ? top : bottom; }
    constexpr T low() const noexcept { return Traits::kBottomIsLow ? bottom : top; }
    constexpr T high() const noexcept { return Traits::kBottomIsLow ? top : bottom; }

    static bool same(T a, T b) noexcept
    {
        if constexpr (std::is_floating_point_v<T>)
            return TolerantEq(a, b);
        else
            return a == b;
    }

    static constexpr bool extendRange(T& from, T& to, T value) noexcept
    {
        if (value < from)
            from = value;
        else if (value > to)
            to = value;
        else
            return false;
        return true;
    }
};

}  // namespace Qv

inline bool point_in_box(double x, double y, Qv::Box<double, Qv::BottomUpTraits> const& box)
{
    return box.contains(x, y);
}

inline bool box_overlap(Qv::Box<double, Qv::BottomUpTraits> const& a, Qv::Box<double, Qv::BottomUpTraits> const& b)
{
    return a.overlaps(b);
}

/// Whether `b` lies within `a`.
inline bool box_contains(Qv::Box<double, Qv::BottomUpTraits> const& a, Qv::Box<double, Qv::BottomUpTraits> const& b)
{
    return a.contains(b);
}

/// The width and the height. Differences wrap at 32 bits.
inline XY<int> getDimensions(Qv::Box<int, Qv::BottomUpTraits> const& box)
{
    auto const distance = [](long from, long to) {
        long const wrapped = static_cast<int>(to - from);
        return static_cast<int>(std::abs(wrapped));
    };
    return {distance(box.left, box.right), distance(box.bottom, box.top)};
}

inline Qv::Box<int, Qv::BottomUpTraits> makeBox(XY<int> const& origin, XY<int> const& size)
{
    return {origin, size};
}
