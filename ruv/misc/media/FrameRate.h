#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

// The frame rates and their texts. Their arithmetic is in FrameRateRelations.h. Usable on any thread.

namespace Qv {

/// Any value beyond the last is invalid, and is treated as `none` unless a function says otherwise.
enum class FrameRate : std::uint32_t {
    none = 0,

    // The base rates. "M" is the rate times 1000/1001.
    fps24 = 1,
    fps24M = 2,
    fps25 = 3,
    fps30 = 4,
    fps30M = 5,
    fps48 = 6,
    fps48M = 7,
    fps50 = 8,
    fps60 = 9,
    fps60M = 10,

    // The base rates divided by 2.
    fps24D2 = 11,
    fps24MD2 = 12,
    fps25D2 = 13,
    fps30D2 = 14,
    fps30MD2 = 15,
    fps48D2 = 16,
    fps48MD2 = 17,
    fps50D2 = 18,
    fps60D2 = 19,
    fps60MD2 = 20,

    // The base rates divided by 3.
    fps24D3 = 21,
    fps24MD3 = 22,
    fps25D3 = 23,
    fps30D3 = 24,
    fps30MD3 = 25,
    fps48D3 = 26,
    fps48MD3 = 27,
    fps50D3 = 28,
    fps60D3 = 29,
    fps60MD3 = 30,

    // The "F" rates, which all count as 24 frames a second.
    fps24F = 31,
    fps25F = 32,
    fps30F = 33,
    fps48F = 34,

    // Further rates.
    fps12 = 35,
    fps12M = 36,
    fps12_5 = 37,
    fps15 = 38,
    fps15M = 39,
    fps20 = 40,
    fps80 = 41,
    fps90 = 42,
    fps100 = 43,
    fps120 = 44,
    fps120M = 45,
    fps240 = 46,
    fps240M = 47,
};

/// The stored form, which is unique: "24M", "30MD3", "12.5". Empty for `none`.
[[nodiscard]] RUV_EXPORT WispenString<char> getPersistableString(FrameRate rate);

/// The displayed number without its point: "2398". "24" for `none` and the "F" rates.
[[nodiscard]] RUV_EXPORT WispenString<char> getPlainString(FrameRate rate);

/// "23.98 fps". For `none` and the "F" rates, the word for "unknown" in the current language.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> getDisplayString(FrameRate rate);

/// The rate with exactly that text, or `none`.
[[nodiscard]] RUV_EXPORT FrameRate getFrameRateFromPersistableString(WispenString<char> const& text);

/// The lowest value with exactly that text, or `none`. Rates share texts: "12 fps" gives `fps24D2`, not `fps12`.
[[nodiscard]] RUV_EXPORT FrameRate getFrameRateFromDisplayString(WispenString<wchar_t> const& text);

/// The rate without its "M", "D2", "D3" or "F". An invalid value comes back unchanged.
[[nodiscard]] RUV_EXPORT FrameRate getBaseFrameRate(FrameRate rate);

/// The steps in a second to which cel playback is rounded: the ticks per second, except that 12.5 stays 12.5.
[[nodiscard]] RUV_EXPORT double getUPCelQuantisationForPlayFrameRate(FrameRate rate);

/// The cel rate for a number that lies from 0.4 below it to less than 0.6 above it, or else `fps24`. The cel rates are
/// 12, 15, 20, 24, 25, 30, 48, 50, 60, 80, 90, 120 and 240.
[[nodiscard]] RUV_EXPORT FrameRate getCelQVFrameRateFromFrameRateDouble(double framesPerSecond);

}  // namespace Qv
