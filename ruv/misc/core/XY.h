#pragma once

/// A point or a size in two dimensions.
template <class T>
struct XY {
    constexpr XY() noexcept = default;
    constexpr XY(T xValue, T yValue) noexcept : x(xValue), y(yValue) {}
    constexpr XY(XY const&) noexcept = default;
    constexpr XY& operator=(XY const&) noexcept = default;
    constexpr virtual ~XY() {}  // g++ 12 can't evaluate a defaulted one at compile time.

    /// Exact, also for floating-point values.
    constexpr bool operator==(XY const&) const noexcept = default;

    T x{};
    T y{};
};
