/*
 * Solves quadratics and cubics in closed form, and tells on which side of zero the real parts of a
 * polynomial's roots lie without finding the roots. Both solvers pass the discriminant through the
 * tolerance before they branch on its sign. The sign tests share one reduction, which works in the
 * caller's array, and the positive case is mirrored into the negative one.
 */
#include "ruv/misc/core/mgcAlgebraicRootsD.h"

#include <cmath>
#include <numbers>

namespace {

/// One step of the Routh-Hurwitz test: a polynomial of one degree less, which is stable exactly when this one is.
/// `c[degree - 1]` is above 0.
void lowerDegree(int degree, double* c)
{
    double const top = c[degree - 1];
    // Runs downwards so that c[i - 1] still has its old value when c[i] needs it. For x³ + 2x² +
    // 3x + 4, c[1] becomes (2 * 3 - 4) / 4 = 0.5 and c[0] becomes 2 * 4 / 4 = 2, which leaves x² +
    // 0.5x + 2.
    for (int i = degree - 2; i >= 0; --i) {
        double const below = i > 0 && (degree - i) % 2 == 0 ? c[i - 1] : 0;
        c[i] = (top * c[i] - below) / (top * top);
    }
}

}  // namespace

int mgcAlgebraicRootsD::QuadraticRoots(double const* c, double* roots) const
{
    double const linear = c[1];
    double const discriminant = snapToZero(linear * linear - 4 * c[0]);
    if (discriminant < 0)
        return 0;
    double const spread = std::sqrt(discriminant);
    roots[0] = (-linear - spread) / 2;
    roots[1] = (-linear + spread) / 2;
    return 2;
}

// Cardano's method, on y³ + ay + b with x = y - offset.
int mgcAlgebraicRootsD::CubicRoots(double const* c, double* roots) const
{
    double const offset = c[2] / 3;
    double const a = (3 * c[1] - c[2] * c[2]) / 3;
    double const b = (2 * c[2] * c[2] * c[2] - 9 * c[1] * c[2] + 27 * c[0]) / 27;
    double const half = b / 2;
    double const discriminant = snapToZero(a * a * a / 27 + b * b / 4);

    if (discriminant == 0) {
        double const repeated = std::cbrt(half);
        roots[0] = -2 * repeated - offset;
        roots[1] = roots[2] = repeated - offset;
        return 3;
    }
    if (discriminant > 0) {
        double const spread = std::sqrt(discriminant);
        roots[0] = std::cbrt(spread - half) + std::cbrt(-half - spread) - offset;
        return 1;
    }
    // A negative discriminant implies a negative a, so this root is real. For {-6, 11, -6}, a is
    // -1, b is 0 and the angle is 30 degrees, which gives 3, 1 and 2.
    double const radius = std::sqrt(-a / 3);
    double const angle = std::atan2(std::sqrt(-discriminant), -half) / 3;
    double const cosine = std::cos(angle);
    double const scaledSine = std::numbers::sqrt3 * std::sin(angle);
    roots[0] = 2 * radius * cosine - offset;
    roots[1] = -radius * (cosine + scaledSine) - offset;
    roots[2] = -radius * (cosine - scaledSine) - offset;
    return 3;
}

bool mgcAlgebraicRootsD::AllRealPartsNegative(int degree, double* c)
{
    for (; degree > 0; --degree) {
        if (c[degree - 1] <= 0)
            return false;
        lowerDegree(degree, c);
    }
    return true;
}

bool mgcAlgebraicRootsD::AllRealPartsPositive(int degree, double* c)
{
    // The polynomial of -x has the mirrored roots.
    for (int i = degree; i > 0; i -= 2)
        c[i - 1] = -c[i - 1];
    return AllRealPartsNegative(degree, c);
}

double mgcAlgebraicRootsD::snapToZero(double discriminant) const
{
    return std::abs(discriminant) <= tolerance_ ? 0 : discriminant;
}
