#pragma once

#include "ruv/platform/base/Export.h"

// Conversions between colour spaces. Red, green, blue, saturation, value and lightness run from 0 to 1, and a hue is in
// degrees. Y, Cr and Cb have the 8-bit studio ranges: Y from 16 to 235, the others from 16 to 240 around 128.

/// A grey has the hue 0.
RUV_EXPORT void RGBToHSV(double r, double g, double b, double& h, double& s, double& v);

/// Any hue wraps into 0 to 360. One that isn't finite counts as 0.
RUV_EXPORT void HSVToRGB(double h, double s, double v, double& r, double& g, double& b);

/// A grey has the hue 0.
RUV_EXPORT void RGBToHLS(double r, double g, double b, double& h, double& l, double& s);

RUV_EXPORT void RGBToYCrCb(double r, double g, double b, double& y, double& cr, double& cb);

/// Clamps the results to 0 to 1, and returns true when one of them needed it.
RUV_EXPORT bool YCrCbToRGB(double y, double cr, double cb, double& r, double& g, double& b);
