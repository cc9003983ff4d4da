#pragma once

#include "ruv/misc/core/NormalisedRGB.h"
#include "ruv/platform/base/Export.h"

/// Converts colours to and from 8 bits a channel. A packed colour is 0xAARRGGBB.
class RUV_EXPORT ColourUtils {
public:
    ColourUtils() = delete;

    [[nodiscard]] static unsigned asLong(NormalisedRGB const& colour);
    [[nodiscard]] static NormalisedRGB fromLong(unsigned packed);

    /// Rounds. A component outside 0 to 1 wraps round rather than clamps, and one that isn't finite gives 0.
    [[nodiscard]] static unsigned char asByte(float component);
    [[nodiscard]] static float normalise(unsigned char byte);
};
