#pragma once

// Cubic Bezier curves. Each is an array of four control points.

#include "ruv/misc/core/XY.h"
#include "ruv/platform/base/Export.h"

struct RUV_EXPORT Vector2d : XY<double> {
    using XY::XY;

    Vector2d() = default;
    Vector2d(XY<double> const& point) noexcept : XY(point) {}
};

/// Cuts a curve at `t`, from 0 to 1, into two that together have its shape. `left` or `right` may be `curve` itself.
RUV_EXPORT void splitBezierCurve(Vector2d const* curve, double t, Vector2d* left, Vector2d* right);

/// Adds the curve's length to `*total`. The curve is halved, at most 20 times over, until the control polygon of each
/// piece is no more than `tolerance` longer than its chord. The polygons are summed, so the result errs long.
RUV_EXPORT void addBezierCurveLength(Vector2d const* curve, double* total, double tolerance);

/// The length, with a tolerance of 0.01.
RUV_EXPORT void getBezierSegmentLength(Vector2d const* curve, double& length);
