#pragma once

#include "ruv/misc/media/FilmGauge.h"
#include "ruv/misc/media/Timecode.h"

// The codes by which edit lists name television standards.

/// "P" at 25 and 50; "N", or "ND" with drop frame, at 30 and 60 with or without the 1001 factor; else "P24". A constant
/// text, valid for ever.
[[nodiscard]] char const* tv_standard_to_edlstr(TCInf const& standard);

/// Knows "P" (25), "N" and "ND" (29.97), and "P24", "N24" and "ND24" (24), in capitals only. Any other code, or null,
/// gives no rate.
[[nodiscard]] TCInf edlstr_to_tv_standard(char const* code);

// A gauge tells nothing about the standard, nor the standard about the gauge.

[[nodiscard]] constexpr Qv::FrameRate film_gauge_to_tv_standard(film_gauge) noexcept
{
    return Qv::FrameRate::none;
}

[[nodiscard]] constexpr film_gauge tv_standard_to_film_gauge(Qv::FrameRate) noexcept
{
    return film_gauge::invalid;
}
