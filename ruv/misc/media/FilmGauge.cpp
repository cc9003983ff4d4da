/*
 * Converts between frames, perforations and feet for each film gauge, and between a gauge and its
 * texts. The figures and texts come from kGauges, which describe indexes by the gauge's value.
 * Perforations are the common unit: positionOf turns frames into perforations and splits them into
 * feet and frames, and feet_to_frames goes the other way.
 */
#include "ruv/misc/media/FilmGauge.h"

#include "ruv/misc/media/detail/FieldScanner.h"
#include "ruv/misc/media/detail/Saturate.h"
#include "ruv/platform/base/TextCase.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace Qv::detail;

namespace {

struct Gauge {
    char const* name;
    char const* editListCode;
    std::int64_t perfsPerFrame;
    std::int64_t perfsPerFoot;
    std::int64_t perfsOfLead;  ///< Added to a position, so that a frame that straddles two feet counts to the second.
};

/// Indexed by a gauge's value.
// clang-format off
constexpr Gauge kGauges[] = {
    {"16mm",        "F16",      1, 40, 0},
    {"35mm",        "F35",      4, 64, 0},
    {"16mm ink",    "F16R",     1, 40, 0},
    {"35mm 3-perf", "F353",     3, 64, 2},
    {"INVALID",     "INVALID", -1,  0, 0},
};
// clang-format on

constexpr std::size_t kMaxFeetTextLength = 11;
constexpr std::int32_t kFramesOfInvalidGauge = -1;

bool isValid(film_gauge gauge)
{
    return gauge < film_gauge::invalid;
}

Gauge const& describe(film_gauge gauge)
{
    // Values past invalid share its row, so the index stays within the table.
    return kGauges[static_cast<std::size_t>(std::min(gauge, film_gauge::invalid))];
}

// Only for a valid gauge: the invalid row has 0 perforations to the foot, which would divide by
// zero. Frame 21 of 35mm 3-perf covers perforations 63 to 65 and so straddles the foot at 64: 63 +
// 2 = 65 gives foot 1, and 1 / 3 gives frame 0.
FeetPosition positionOf(std::int64_t frames, Gauge const& gauge)
{
    std::int64_t const perfs = frames * gauge.perfsPerFrame + gauge.perfsOfLead;
    return {static_cast<std::int32_t>(perfs / gauge.perfsPerFoot),
            static_cast<std::int32_t>(perfs % gauge.perfsPerFoot / gauge.perfsPerFrame)};
}

FeetPosition readPosition(std::string_view text)
{
    // Without a digit find_first_of gives npos, on which substr would throw; min turns that into
    // an empty text, and the position stays 0.
    FieldScanner scanner(text.substr(std::min(text.find_first_of("0123456789"), text.size())));
    FeetPosition position;
    char separator = '\0';
    if (scanner.digits(position.feet) && scanner.character(separator))
        scanner.digits(position.frames);
    return position;
}

}  // namespace

film_gauge int_to_film_gauge(int millimetres)
{
    if (millimetres == 16)
        return film_gauge::mm16;
    return millimetres == 35 ? film_gauge::mm35 : film_gauge::invalid;
}

char const* film_gauge_to_str(film_gauge gauge)
{
    return describe(gauge).name;
}

char const* film_gauge_to_edlstr(film_gauge gauge)
{
    return describe(gauge).editListCode;
}

film_gauge edlstr_to_film_gauge(char const* code)
{
    for (std::uint32_t value = 0; code && isValid(film_gauge{value}); ++value) {
        if (Qv::equalsIgnoringCase(code, kGauges[value].editListCode))
            return film_gauge{value};
    }
    return film_gauge::invalid;
}

std::int32_t frames_to_perfs(std::int32_t frames, film_gauge gauge)
{
    return saturate<std::int32_t>(frames * describe(gauge).perfsPerFrame);
}

std::int32_t perfs_to_frames(std::int32_t perforations, film_gauge gauge)
{
    return saturate<std::int32_t>(perforations / describe(gauge).perfsPerFrame);
}

FeetPosition frames_to_foot_num(std::int32_t frames, film_gauge gauge)
{
    return isValid(gauge) ? positionOf(frames, describe(gauge)) : FeetPosition{FeetPosition::kInvalid, 0};
}

WispenString<char> frames_to_feet(std::int32_t frames, film_gauge gauge, bool leadingZeros)
{
    if (!isValid(gauge))
        return describe(gauge).name;

    // Widened first, since the lowest 32-bit number has no positive counterpart in 32 bits. The
    // sign is printed apart, so that it survives when the feet are 0.
    FeetPosition const position = positionOf(std::abs(std::int64_t{frames}), describe(gauge));
    char text[32];
    std::snprintf(text, sizeof text, leadingZeros ? "%c%04d.%02d" : "%c%4d.%02d", frames < 0 ? '-' : ' ', position.feet,
                  position.frames);
    return WispenString<char>(std::string_view(text).substr(0, kMaxFeetTextLength));
}

std::int32_t feet_to_frames(char const* text, film_gauge gauge)
{
    if (!isValid(gauge))
        return kFramesOfInvalidGauge;

    std::string_view const typed = text ? text : "";
    FeetPosition const position = readPosition(typed);
    Gauge const& film = describe(gauge);
    // "6.04" on 35mm is 6 * 64 / 4 + 4 = 100 frames. The division rounds down: one foot of 35mm
    // 3-perf is 64 / 3 = 21, the frame that positionOf counts as frame 0 of foot 1.
    std::int64_t const frames = position.feet * film.perfsPerFoot / film.perfsPerFrame + position.frames;
    return saturate<std::int32_t>(typed.starts_with('-') ? -frames : frames);
}
