/*
 * Packs four float channels into one 32-bit number and unpacks them again, each channel by way of
 * `asByte` or `normalise`. A byte survives the trip to float and back unchanged.
 */
#include "ruv/misc/media/ColourUtils.h"

#include <cmath>

namespace {

constexpr unsigned kAlphaShift = 24;
constexpr unsigned kRedShift = 16;
constexpr unsigned kGreenShift = 8;
constexpr unsigned kBlueShift = 0;
constexpr int kByteMax = 255;

}  // namespace

unsigned ColourUtils::asLong(NormalisedRGB const& colour)
{
    // Widened to unsigned before the shift, since a byte of 128 or more moved up by 24 wouldn't
    // fit a signed int.
    auto const at = [](unsigned shift, float component) { return unsigned{asByte(component)} << shift; };
    return at(kAlphaShift, colour.alpha) | at(kRedShift, colour.red) | at(kGreenShift, colour.green) |
           at(kBlueShift, colour.blue);
}

NormalisedRGB ColourUtils::fromLong(unsigned packed)
{
    auto const at = [packed](unsigned shift) { return normalise(static_cast<unsigned char>(packed >> shift)); };
    return {at(kRedShift), at(kGreenShift), at(kBlueShift), at(kAlphaShift)};
}

unsigned char ColourUtils::asByte(float component)
{
    if (!std::isfinite(component))
        return 0;
    // 0.5 gives 128, and 1.0 gives 255.5, which is cut to 255.
    double const level = double{component} * kByteMax + 0.5;
    // `fmod` keeps the level within the range of int, and the step through int lets a negative one
    // wrap: -0.1 gives -25, then 231.
    return static_cast<unsigned char>(static_cast<int>(std::fmod(level, kByteMax + 1)));
}

float ColourUtils::normalise(unsigned char byte)
{
    return static_cast<float>(byte) / kByteMax;
}
