#include "ruv/misc/core/PlaneGeometry.h"

#include "ruv/platform/base/TolerantEq.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kQuarterTurn = 90;
constexpr double kHalfTurn = 180;
constexpr double kThreeQuarterTurn = 270;
constexpr double kFullTurn = 360;

/// From 0 to 90.
double angleToBAxis(double a, double b)
{
    return b != 0 ? deg(std::atan(std::abs(a / b))) : kQuarterTurn;
}

/// The segment has a length.
XY<double> nearestPointOfSegment(XY<double> const& from, XY<double> const& to, XY<double> const& point)
{
    double const dx = to.x - from.x;
    double const dy = to.y - from.y;
    double const along = ((point.y - from.y) * dy + (point.x - from.x) * dx) / (dx * dx + dy * dy);
    if (along <= 0)
        return from;
    if (along >= 1)
        return to;
    return linearlyInterpolate(from, to, along);
}

}  // namespace

double calcHypo(double a, double b)
{
    return std::sqrt(a * a + b * b);
}

double rad(double degrees)
{
    return degrees * std::numbers::pi / kHalfTurn;
}

double deg(double radians)
{
    return radians * kHalfTurn / std::numbers::pi;
}

double calcTheta180(double a, double b)
{
    double const angle = angleToBAxis(a, b);
    return b < 0 ? kHalfTurn - angle : angle;
}

double calcTheta(double a, double b)
{
    if (a >= 0)
        return calcTheta180(a, b);
    double const angle = angleToBAxis(a, b);
    return b < 0 ? angle + kHalfTurn : kFullTurn - angle;
}

double resolveAngleToQuadrants(double angle, double& signX, double& signY)
{
    signX = 1;
    signY = 1;
    if (angle > kQuarterTurn && angle <= kHalfTurn) {
        signX = -1;
        return kHalfTurn - angle;
    }
    if (angle > kHalfTurn && angle <= kThreeQuarterTurn) {
        signX = -1;
        signY = -1;
        return angle - kHalfTurn;
    }
    if (angle > kThreeQuarterTurn && angle <= kFullTurn) {
        signY = -1;
        return kFullTurn - angle;
    }
    return angle;
}

double straightLineLength(XY<double> const& a, XY<double> const& b)
{
    return calcHypo(b.x - a.x, b.y - a.y);
}

XY<double> linearlyInterpolate(XY<double> const& a, XY<double> const& b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double shortestDistanceToLine(XY<double> const& p1, XY<double> const& p2, XY<double> const& q, XY<double>& nearest)
{
    if (TolerantEq(straightLineLength(p1, p2), 0.0))
        return straightLineLength(p1, q);

    // Always from left to right, so that the rounding is the same whichever end is given first.
    XY<double> const point = p2.x > p1.x ? nearestPointOfSegment(p1, p2, q) : nearestPointOfSegment(p2, p1, q);
    double const distance = straightLineLength(point, q);
    nearest = point;
    return distance;
}
