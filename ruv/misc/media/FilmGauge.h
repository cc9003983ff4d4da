#pragma once

#include "ruv/misc/core/WispenString.h"

#include <cstdint>

// Film gauges, and lengths of film in feet and frames. Usable on any thread. Counts saturate at 32 bits.

/// Any other value is treated as `invalid`.
enum class film_gauge : std::uint32_t {
    mm16 = 0,           ///< 40 frames to the foot.
    mm35 = 1,           ///< 16 frames to the foot.
    mm16Ink = 2,        ///< As `mm16`.
    mm35ThreePerf = 3,  ///< 64 frames to three feet.
    invalid = 4,
};

struct FeetPosition {
    /// The feet of an invalid gauge.
    static constexpr std::int32_t kInvalid = -100'000'000;

    constexpr bool operator==(FeetPosition const&) const noexcept = default;

    std::int32_t feet = 0;
    std::int32_t frames = 0;
};

/// From the width in millimetres, 16 or 35.
[[nodiscard]] film_gauge int_to_film_gauge(int millimetres);

// A gauge's name ("35mm 3-perf") and its code in edit lists ("F353"). Both are "INVALID" for `invalid`. The texts
// are constants, valid for ever.
[[nodiscard]] char const* film_gauge_to_str(film_gauge gauge);
[[nodiscard]] char const* film_gauge_to_edlstr(film_gauge gauge);

/// Ignores letter case. Null or an unknown code gives `invalid`.
[[nodiscard]] film_gauge edlstr_to_film_gauge(char const* code);

// An invalid gauge has -1 perforations to the frame. A part of a frame is dropped.
[[nodiscard]] std::int32_t frames_to_perfs(std::int32_t frames, film_gauge gauge);
[[nodiscard]] std::int32_t perfs_to_frames(std::int32_t perforations, film_gauge gauge);

/// A three-perforation frame that straddles the start of a foot is frame 0 of that foot.
[[nodiscard]] FeetPosition frames_to_foot_num(std::int32_t frames, film_gauge gauge);

/// '-' or a blank, the feet in four places or more, '.' and the frames, cut to 11 characters: "    6.04", or " 0006.04"
/// with `leadingZeros`. "INVALID" for an invalid gauge.
[[nodiscard]] WispenString<char> frames_to_feet(std::int32_t frames, film_gauge gauge, bool leadingZeros);

/// Reads the first number in the text as the feet, and one that follows after any one character as the frames: "6.04"
/// or "6+04". Only a '-' at the very start counts. Null gives 0, and an invalid gauge -1.
[[nodiscard]] std::int32_t feet_to_frames(char const* text, film_gauge gauge);
