/*
 * Cuts cubic curves in two and measures their length by repeated halving. Both length functions
 * end in one recursion: a piece that is still too bent is cut at its middle, and a piece that is
 * flat enough adds its control polygon to the running total.
 */
#include "ruv/misc/core/Bezier.h"

#include "ruv/misc/core/PlaneGeometry.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kControlPoints = 4;
constexpr int kMaxHalvings = 20;
constexpr double kSegmentTolerance = 0.01;

using Curve = std::array<Vector2d, kControlPoints>;

double controlPolygonLength(Vector2d const* curve)
{
    return straightLineLength(curve[0], curve[1]) + straightLineLength(curve[1], curve[2]) +
           straightLineLength(curve[2], curve[3]);
}

// A piece's true length lies between its chord and its control polygon, so the gap tested here
// bounds the error of that piece, not of the sum. The halving limit ends the recursion even for a
// tolerance of 0.
void addLength(Vector2d const* curve, double& total, double tolerance, int halvingsLeft)
{
    double const polygon = controlPolygonLength(curve);
    double const chord = straightLineLength(curve[0], curve[3]);
    if (halvingsLeft > 0 && polygon - chord > tolerance) {
        Curve left;
        Curve right;
        splitBezierCurve(curve, 0.5, left.data(), right.data());
        addLength(left.data(), total, tolerance, halvingsLeft - 1);
        addLength(right.data(), total, tolerance, halvingsLeft - 1);
    } else {
        total += polygon;
    }
}

}  // namespace

// De Casteljau's construction: each level has one point fewer, and gives its first and its last to the halves.
void splitBezierCurve(Vector2d const* curve, double t, Vector2d* left, Vector2d* right)
{
    Curve points;
    // Working on a copy is what lets `left` or `right` be `curve` itself.
    std::copy_n(curve, kControlPoints, points.begin());
    for (std::size_t level = 0; level < kControlPoints; ++level) {
        // Level 0 gives the curve's own ends to left[0] and right[3]; level 3 has one point, the
        // cut, which becomes both left[3] and right[0].
        std::size_t const last = kControlPoints - 1 - level;
        left[level] = points[0];
        right[last] = points[last];
        for (std::size_t i = 0; i < last; ++i)
            points[i] = linearlyInterpolate(points[i], points[i + 1], t);
    }
}

void addBezierCurveLength(Vector2d const* curve, double* total, double tolerance)
{
    addLength(curve, *total, tolerance, kMaxHalvings);
}

void getBezierSegmentLength(Vector2d const* curve, double& length)
{
    length = 0;
    addBezierCurveLength(curve, &length, kSegmentTolerance);
}
