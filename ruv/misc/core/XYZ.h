#pragma once

/// Three components, with arithmetic that works component by component.
///
/// Integer division truncates towards zero and needs a divisor without a zero component.
template <class T>
class XYZ {
public:
    constexpr XYZ() noexcept = default;
    constexpr XYZ(T x, T y, T z) noexcept : x_(x), y_(y), z_(z) {}

    constexpr T x() const noexcept { return x_; }
    constexpr T y() const noexcept { return y_; }
    constexpr T z() const noexcept { return z_; }

    // Each setter takes the components that it names, in that order.
    constexpr void x(T value) noexcept { x_ = value; }
    constexpr void y(T value) noexcept { y_ = value; }
    constexpr void z(T value) noexcept { z_ = value; }
    constexpr void xy(T x, T y) noexcept { xyz(x, y, z_); }
    constexpr void xz(T x, T z) noexcept { xyz(x, y_, z); }
    constexpr void yz(T y, T z) noexcept { xyz(x_, y, z); }
    constexpr void xyz(T x, T y, T z) noexcept { *this = {x, y, z}; }

    constexpr XYZ operator+(XYZ const& other) const noexcept { return {x_ + other.x_, y_ + other.y_, z_ + other.z_}; }
    constexpr XYZ operator-(XYZ const& other) const noexcept { return {x_ - other.x_, y_ - other.y_, z_ - other.z_}; }
    constexpr XYZ operator*(XYZ const& other) const noexcept { return {x_ * other.x_, y_ * other.y_, z_ * other.z_}; }
    constexpr XYZ operator/(XYZ const& other) const noexcept { return {x_ / other.x_, y_ / other.y_, z_ / other.z_}; }

    constexpr XYZ& operator+=(XYZ const& other) noexcept { return *this = *this + other; }
    constexpr XYZ& operator-=(XYZ const& other) noexcept { return *this = *this - other; }
    constexpr XYZ& operator*=(XYZ const& other) noexcept { return *this = *this * other; }
    constexpr XYZ& operator/=(XYZ const& other) noexcept { return *this = *this / other; }

    /// Exact, so a value with a NaN component equals nothing.
    constexpr bool operator==(XYZ const&) const noexcept = default;

private:
    T x_{};
    T y_{};
    T z_{};
};
