/*
 * Converts colours between RGB and three other spaces with plain arithmetic and no shared state.
 * Both ways to a hue go through one helper, which needs a spread other than 0, so each caller
 * deals with greys first. The YCrCb pair works on levels of 0 to 255 inside, and scales from and
 * to the range 0 to 1 at its edges.
 */
#include "ruv/misc/core/ColourConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace {

constexpr double kFullCircle = 360;
constexpr double kDegreesPerSector = 60;
constexpr std::size_t kSectorCount = 6;

constexpr double kByteMax = 255;
constexpr double kBlackLevel = 16;
constexpr double kNeutralChroma = 128;

/// `spread` is the largest component less the smallest, and isn't 0.
double hueOf(double r, double g, double b, double largest, double spread)
{
    // The largest component picks the base: red 0, green 2, blue 4. Pure blue gives 0 / 1 + 4 = 4
    // sectors, or 240 degrees. In a tie red goes before green, and green before blue.
    double sectors = (r - g) / spread + 4;
    if (largest == r)
        sectors = (g - b) / spread;
    else if (largest == g)
        sectors = (b - r) / spread + 2;

    double const hue = kDegreesPerSector * sectors;
    // Magenta (1, 0, 1) counts as red with -1 sector, so -60 becomes 300.
    return hue < 0 ? hue + kFullCircle : hue;
}

/// The result can be 360 itself, for a negative hue that is very nearly 0.
double wrapHue(double hue)
{
    // `fmod` of an infinity is NaN, and the caller's cast of that to an integer would be
    // undefined.
    if (!std::isfinite(hue))
        return 0;
    double const remainder = std::fmod(hue, kFullCircle);
    return remainder < 0 ? remainder + kFullCircle : remainder;
}

bool exceedsByteRange(double level)
{
    return level < 0 || level > kByteMax;
}

double normaliseByteLevel(double level)
{
    return std::clamp(level, 0.0, kByteMax) / kByteMax;
}

}  // namespace

void RGBToHSV(double r, double g, double b, double& h, double& s, double& v)
{
    double const largest = std::max({r, g, b});
    double const spread = largest - std::min({r, g, b});
    v = largest;
    // Black would divide by 0 here. Any grey ends with `s` at 0, which keeps the zero spread out
    // of `hueOf`.
    s = largest == 0 ? 0 : spread / largest;
    h = s == 0 ? 0 : hueOf(r, g, b, largest, spread);
}

void HSVToRGB(double h, double s, double v, double& r, double& g, double& b)
{
    double const position = wrapHue(h) / kDegreesPerSector;
    auto const sector = static_cast<std::size_t>(position);
    double const fraction = position - static_cast<double>(sector);

    double const least = (1 - s) * v;
    double const falling = (1 - s * fraction) * v;
    double const rising = (1 - (1 - fraction) * s) * v;

    // For h = 90 and s = v = 1 the position is 1.5, so sector 1 with `falling` at 0.5 gives (0.5,
    // 1, 0).
    std::array<std::tuple<double, double, double>, kSectorCount> const bySector{{
        {v, rising, least},
        {falling, v, least},
        {least, v, rising},
        {least, falling, v},
        {rising, least, v},
        {v, least, falling},
    }};
    // A wrapped hue of exactly 360 gives sector 6, which the remainder takes back to 0, pure red's
    // sector.
    std::tie(r, g, b) = bySector[sector % kSectorCount];
}

void RGBToHLS(double r, double g, double b, double& h, double& l, double& s)
{
    auto const [smallest, largest] = std::minmax({r, g, b});
    l = (smallest + largest) / 2;
    if (smallest == largest) {
        s = 0;
        h = 0;
        return;
    }
    double const spread = largest - smallest;
    // The divisor is the widest spread possible at this lightness. For (1, 0.5, 0.5), `l` is 0.75
    // and `s` is 0.5 / (2 - 1.5) = 1. Black and white would make it 0, but have returned above.
    s = spread / (l <= 0.5 ? smallest + largest : 2 - largest - smallest);
    h = hueOf(r, g, b, largest, spread);
}

void RGBToYCrCb(double r, double g, double b, double& y, double& cr, double& cb)
{
    double const red = kByteMax * r;
    double const green = kByteMax * g;
    double const blue = kByteMax * b;
    // White gives 0.859 * 255 + 16, about 235. The weights in each chroma row add up to 0, so a
    // grey gets 128 for both.
    y = 0.257 * red + 0.504 * green + 0.098 * blue + kBlackLevel;
    cr = 0.439 * red - 0.368 * green - 0.071 * blue + kNeutralChroma;
    cb = -0.148 * red - 0.291 * green + 0.439 * blue + kNeutralChroma;
}

bool YCrCbToRGB(double y, double cr, double cb, double& r, double& g, double& b)
{
    double const luma = 1.164 * (y - kBlackLevel);
    double const red = luma + 1.596 * (cr - kNeutralChroma);
    double const green = luma - 0.813 * (cr - kNeutralChroma) - 0.391 * (cb - kNeutralChroma);
    double const blue = luma + 2.018 * (cb - kNeutralChroma);
    r = normaliseByteLevel(red);
    g = normaliseByteLevel(green);
    b = normaliseByteLevel(blue);
    // Looks at the levels before clamping. With neutral chroma, Y = 255 gives about 278, so the
    // results are clamped to 1 and this returns true.
    return exceedsByteRange(red) || exceedsByteRange(green) || exceedsByteRange(blue);
}
