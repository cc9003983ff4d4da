#pragma once

#include "ruv/platform/base/Export.h"

/// The roots of polynomials whose leading coefficient is 1. `c` holds the other coefficients, lowest power first, so
/// x² - 3x + 2 is {2, -3}.
class RUV_EXPORT mgcAlgebraicRootsD {
public:
    static constexpr double kDefaultTolerance = 1e-6;

    /// A discriminant within `tolerance` of 0 counts as 0, and so gives a repeated root.
    explicit mgcAlgebraicRootsD(double tolerance = kDefaultTolerance) : tolerance_(tolerance) {}

    /// Returns how many real roots it wrote: 0, or 2 with the smaller first.
    int QuadraticRoots(double const* c, double* roots) const;

    /// Returns how many real roots it wrote: 1, or 3 in no order of size.
    int CubicRoots(double const* c, double* roots) const;

    /// Whether every root, real or complex, has a real part below 0. Overwrites `c`.
    static bool AllRealPartsNegative(int degree, double* c);

    /// Whether every root, real or complex, has a real part above 0. Overwrites `c`.
    static bool AllRealPartsPositive(int degree, double* c);

private:
    double snapToZero(double discriminant) const;

    double tolerance_;
};
