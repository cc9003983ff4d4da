#pragma once

// Angles and distances in the plane. Angles are in degrees.

#include "ruv/misc/core/XY.h"
#include "ruv/platform/base/Export.h"

/// The square root of a² + b².
RUV_EXPORT double calcHypo(double a, double b);

/// Degrees to radians.
RUV_EXPORT double rad(double degrees);

/// Radians to degrees.
RUV_EXPORT double deg(double radians);

/// The angle, from 0 to 180, between the positive b axis and the direction (a, b). (0, 0) gives 90.
RUV_EXPORT double calcTheta180(double a, double b);

/// The angle, from 0 to 360, from the positive b axis through the positive a axis to (a, b). (0, 0) gives 90.
RUV_EXPORT double calcTheta(double a, double b);

/// Folds an angle above 90 and up to 360 into the first quadrant, and gives the signs, 1 or -1, of x and y in the
/// quadrant that it came from. Any other angle is returned as it is, with both signs 1.
RUV_EXPORT double resolveAngleToQuadrants(double angle, double& signX, double& signY);

RUV_EXPORT double straightLineLength(XY<double> const& a, XY<double> const& b);

/// `a` for a `t` of 0 and `b` for 1. Other values aren't clamped.
RUV_EXPORT XY<double> linearlyInterpolate(XY<double> const& a, XY<double> const& b, double t);

/// The distance from `q` to the segment from `p1` to `p2`, and the segment's nearest point. For a segment whose length
/// is 0 by `TolerantEq` it is the distance to `p1`, and `nearest` is not written.
RUV_EXPORT double shortestDistanceToLine(XY<double> const& p1, XY<double> const& p2, XY<double> const& q,
                                         XY<double>& nearest);
