#include "ruv/misc/core/Rational.h"

#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace Qv {

namespace {

constexpr double kSmallestValue = 5e-10;
constexpr double kLargestValue = 2e10;
constexpr double kDefaultEpsilon = 2e-8;
constexpr double kNotReached = -1;

constexpr unsigned kLargestTerm = std::numeric_limits<unsigned>::max();
constexpr unsigned kNumeratorOfHugeValues = std::numeric_limits<int>::max();

/// Whole numbers held as doubles, which are exact up to 32 bits and beyond that grow where integers would wrap.
struct Fraction {
    Fraction plus(Fraction const& other, double times) const
    {
        return {numerator + times * other.numerator, denominator + times * other.denominator};
    }

    bool fits() const { return numerator <= kLargestTerm && denominator <= kLargestTerm; }

    double numerator;
    double denominator;
};

struct Approximation {
    Fraction fraction;
    double error;
};

/// `error` is above 0.
double roundedToOneDigit(double error)
{
    double scale = 10;
    while (error * scale < 1)
        scale *= 10;
    return std::floor(error * scale + 0.5) / scale;
}

/// Makes `best` the nearer of two fractions that lie on either side of `value`, and returns how many times nearer it
/// is: 0 when it is exact.
double putNearerFirst(Fraction& best, Fraction& other, double value)
{
    double const shortfall = best.denominator * value - best.numerator;
    if (shortfall == 0)
        return 0;
    double const ratio = (other.numerator - other.denominator * value) / shortfall;
    if (ratio > 1)
        return ratio;
    std::swap(best, other);
    return ratio == 0 ? 0 : 1 / ratio;
}

/// Closes in on `value` from both sides, as a continued fraction does. Its whole part fits a numerator.
Approximation closeIn(double value, double epsilon)
{
    Fraction best{std::floor(value), 1};
    Fraction other{best.numerator + 1, 1};
    for (;;) {
        double const steps = std::trunc(putNearerFirst(best, other, value));

        double const error = std::abs(1 - best.numerator / (best.denominator * value));
        if (error == 0 || error <= epsilon)
            return {best, error};
        if (double const rounded = roundedToOneDigit(error); rounded <= epsilon)
            return {best, rounded};

        // Rounding can put both fractions on one side of the value, and make the ratio negative. Its whole part can
        // then be 0, and the sums go on; a negative one has no place in unsigned terms.
        other = other.plus(best, steps);
        Fraction const next = best.plus(other, 1);
        if (steps < 0 || !next.fits())
            return {best, kNotReached};
        best = next;
    }
}

Approximation approximate(double value, double epsilon)
{
    if (std::isnan(value))
        return {{0, 1}, kNotReached};
    if (value < kSmallestValue)
        return {{0, 1}, kSmallestValue};
    if (value > kLargestValue)
        return {{kNumeratorOfHugeValues, 1}, value - kLargestValue};
    if (value > kLargestTerm)
        return {{kLargestTerm, 1}, kNotReached};
    return closeIn(value, epsilon);
}

}  // namespace

double frac(double value, unsigned& numerator, unsigned& denominator, double epsilon)
{
    if (epsilon < 0 && value >= kSmallestValue && value <= kLargestValue)
        return kNotReached;
    auto const [fraction, error] = approximate(value, epsilon);
    numerator = static_cast<unsigned>(fraction.numerator);
    denominator = static_cast<unsigned>(fraction.denominator);
    return error;
}

Rational::Rational(double value)
{
    toRational(numerator, denominator, value);
}

double Rational::toRational(unsigned& numerator, unsigned& denominator, double value)
{
    return frac(value, numerator, denominator, kDefaultEpsilon);
}

double Rational::toRational(unsigned long& numerator, unsigned long& denominator, double value)
{
    Rational narrow;
    double const error = toRational(narrow.numerator, narrow.denominator, value);
    numerator = narrow.numerator;
    denominator = narrow.denominator;
    return error;
}

bool Rational::simplify()
{
    unsigned const divisor = std::gcd(numerator, denominator);
    if (divisor == 0)
        return false;
    numerator /= divisor;
    denominator /= divisor;
    return true;
}

void Rational::reciprocate()
{
    std::swap(numerator, denominator);
}

}  // namespace Qv
