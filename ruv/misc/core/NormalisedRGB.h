#pragma once

#include "ruv/platform/base/Export.h"

/// A colour whose components run from 0 to 1. Nothing clamps them. The default is opaque black.
struct RUV_EXPORT NormalisedRGB {
    constexpr NormalisedRGB() noexcept = default;
    constexpr NormalisedRGB(float r, float g, float b, float a = 1) noexcept : red(r), green(g), blue(b), alpha(a) {}
    constexpr NormalisedRGB(NormalisedRGB const&) noexcept = default;
    constexpr NormalisedRGB& operator=(NormalisedRGB const&) noexcept = default;
    constexpr virtual ~NormalisedRGB() {}  // g++ 12 can't evaluate a defaulted one at compile time.

    /// Exact.
    constexpr bool operator==(NormalisedRGB const&) const noexcept = default;

    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 1;
};
