/*
 * Tests the conversion of floating-point values to fractions of two unsigned numbers, and the
 * reduction of such fractions. The conversion returns the error it reached, or -1 if it couldn't
 * meet the epsilon, and a fraction may be written even then. Fixed cases cover the limits, and
 * random values cover the ordinary range.
 */
#include "ruv/misc/core/Rational.h"

#include "tests/support/Test.h"

#include <cmath>
#include <numbers>
#include <random>
#include <tuple>

namespace {

TEST(Rational, ApproximatesValues)
{
    // Marks outputs that the call left alone, as it does for 0.5 with a negative epsilon.
    constexpr unsigned kUnwritten = 77;
    struct {
        double value, epsilon;
        unsigned numerator, denominator;
        double result;
    } const cases[] = {
        {0.5, 2e-8, 1, 2, 0},
        {3, 2e-8, 3, 1, 0},
        {0.333333333, 2e-8, 1, 3, 1e-9},
        {30000.0 / 1001, 2e-8, 30000, 1001, 0},
        {std::numbers::pi, 4e-4, 22, 7, 4e-4},  // The error, 4.02e-4, passes only when rounded.
        {-2, -1, 0, 1, 5e-10},
        {3e10, 2e-8, 2147483647, 1, 1e10},
        {4294967295, 2e-8, 4294967295, 1, 0},
        {5e9, 2e-8, 4294967295, 1, -1},
        {4294967294.25, 0, 4294967294, 1, -1},
        {0.020750263706113586, 1e-15, 1044689, 50345818, 0x1p-53},  // Rounding once puts both guesses below it.
        {std::nan(""), 2e-8, 0, 1, -1},
        {0.5, -1, kUnwritten, kUnwritten, -1},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        unsigned numerator = kUnwritten;
        unsigned denominator = kUnwritten;
        EXPECT_NEAR(Qv::frac(c.value, numerator, denominator, c.epsilon), c.result, 1e-15);
        EXPECT_EQ(std::tie(numerator, denominator), std::tie(c.numerator, c.denominator));
    }
}

TEST(Rational, AnEpsilonOutOfReachStillGivesACloseFraction)
{
    // The fixed seed makes a failing value come back in the next run.
    std::mt19937 random(1);
    std::uniform_real_distribution<double> exponent(-4, 4);
    for (int i = 0; i < 20000; ++i) {
        // A uniform exponent spreads the values evenly over the decades from 0.0001 to 10000, so
        // small values are tested as often as large ones.
        double const value = std::pow(10, exponent(random));
        Qv::Rational found;
        double const error = Qv::frac(value, found.numerator, found.denominator, 0);
        // With an epsilon of 0 only an exact hit counts as success; the closeness of the rest is
        // checked relative to the value.
        ASSERT_TRUE(error == 0 || error == -1) << value;
        ASSERT_NEAR(found.numerator / (found.denominator * value), 1, 1e-9) << value;
    }
}

TEST(Rational, Simplifies)
{
    // Each pair is copied, as simplify changes the fraction in place. A single zero reduces the
    // other part to 1, so 5/0 becomes 1/0, but 0/0 has no lowest form and fails.
    for (auto [given, lowest] : {std::pair<Qv::Rational, Qv::Rational>({6, 4}, {3, 2}),
                                 {{0, 5}, {0, 1}},
                                 {{5, 0}, {1, 0}},
                                 {Qv::Rational(1.25), {5, 4}}}) {
        EXPECT_TRUE(given.simplify());
        EXPECT_EQ(std::tie(given.numerator, given.denominator), std::tie(lowest.numerator, lowest.denominator));
    }
    EXPECT_FALSE(Qv::Rational(0, 0).simplify());
}

}  // namespace
