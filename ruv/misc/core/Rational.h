#pragma once

#include "ruv/platform/base/Export.h"

namespace Qv {

/// Finds a small fraction whose relative error against `value` is at most `epsilon`, and returns that error. An error
/// that passes only when rounded to one digit is returned rounded.
///
/// Returns -1 when 32 bits can't get that close, with the best fraction so far; for NaN, with 0/1; and for a negative
/// `epsilon`, with nothing written.
///
/// Whatever `epsilon` is, a value below 5e-10, negative ones included, gives 0/1 and returns 5e-10, and a value above
/// 2e10 gives 2147483647/1 and returns the excess.
RUV_EXPORT double frac(double value, unsigned& numerator, unsigned& denominator, double epsilon);

/// A fraction without a sign. Only `simplify()` reduces it.
struct RUV_EXPORT Rational {
    Rational() = default;
    constexpr Rational(unsigned top, unsigned bottom) noexcept : numerator(top), denominator(bottom) {}

    /// The fraction that `toRational` finds.
    explicit Rational(double value);

    /// `frac` with an epsilon of 2e-8.
    static double toRational(unsigned& numerator, unsigned& denominator, double value);
    static double toRational(unsigned long& numerator, unsigned long& denominator, double value);

    /// Reduces to the lowest terms: 0/d becomes 0/1, and n/0 becomes 1/0. Returns false for 0/0, which stays.
    bool simplify();

    void reciprocate();

    unsigned numerator = 1;
    unsigned denominator = 1;
};

}  // namespace Qv
