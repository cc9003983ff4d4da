#pragma once

#include "ruv/misc/media/FrameRate.h"

#include <cstddef>
#include <cstdint>

// Timecode as text and as fields. Usable on any thread, and nothing here allocates.
//
// Drop-frame labels count 30 to the second and leave out labels 0 and 1 at the start of each minute but every tenth.
// They keep to the clock at the rates whose frames a second, rounded, are a multiple of 30 (the halved rates of 60
// too, though they count 24 ticks), where one label stands for the frames of a thirtieth of a second:
//
//     29.97, 30      a frame to a label      1800 frames     00:01:00;02
//     59.94, 60      two frames              3600 frames     00:01:00;02
//     90             three frames
//     119.88, 120    four frames
//     239.76, 240    eight frames
//
// Any other rate (23.976, 25, 50 ...) has no drop-frame labels: asked for them, it gets its non-drop labels, written
// with '.' and flagged as non-drop, so that an hour of 23.976 reads 01:00:00.00.

/// A kind of timecode.
struct TCInf {
    constexpr bool operator==(TCInf const&) const noexcept = default;

    Qv::FrameRate frameRate = Qv::FrameRate::none;
    bool dropFrame = false;
};

/// The label of one frame.
struct tc_addr {
    constexpr bool operator==(tc_addr const&) const noexcept = default;

    std::int16_t hours = 0;
    std::int16_t minutes = 0;
    std::int16_t seconds = 0;
    std::int16_t frames = 0;
    std::int16_t dropFrame = 0;  ///< 1 or 0.
};

/// Bits for the `forcedFields` of `tc_to_string`.
enum eTimecodeField : int {
    kTimecodeHours = 1,
    kTimecodeMinutes = 2,
    kTimecodeSeconds = 4,
    kTimecodeFrames = 8,
    kAllTimecodeFields = 15,
};

/// The size of a buffer for `tc_to_string`.
inline constexpr std::size_t kTimecodeBufferSize = 16;

/// Writes "01:02:03.12", or "01:02:03;12" with drop frame where the rate has it, into `kTimecodeBufferSize` bytes. A
/// negative time has a '-' in front, and frames from 100 on take three digits. Non-drop hours wrap beyond 24:00:00.00;
/// drop-frame hours never do.
///
/// Leading fields that are 0 and not forced are left out, and the first that is written has no leading zero unless it
/// is forced: "2.12". Under a second that leaves ".12" when the frames are forced, and else no field at all.
///
/// False, with the buffer untouched, for `FrameRate::none`, NaN, more than 2^31 - 1 frames either way from 0, or
/// drop-frame hours above 99. An invalid rate isn't refused, but counts 24 frames a second.
bool tc_to_string(double seconds, char* buffer, int forcedFields, Qv::FrameRate rate, bool dropFrame);

/// The seconds of a text with all four fields, or 0 for any other, or null. The one character before the frames tells
/// whether it is drop-frame; at a rate without drop-frame labels it is read as non-drop. Fields aren't held to their
/// ranges, and saturate at 32 bits.
///
/// A text that starts with '-' is always counted as non-drop. If it is marked as drop-frame, the debug window says so.
[[nodiscard]] double string_to_tc(char const* text, Qv::FrameRate rate);

/// Ignores `kind.dropFrame`.
[[nodiscard]] inline double string_to_tc(char const* text, TCInf const& kind)
{
    return string_to_tc(text, kind.frameRate);
}

[[nodiscard]] constexpr bool isDropFrameSeparator(char character) noexcept
{
    return character == ',' || character == ';';
}

/// Looks only at the place where "hh:mm:ss" ends, after any white space: "1:00:00;00" doesn't count. False for null.
[[nodiscard]] bool isTimecodeStringDropFrame(char const* text);

// Frame numbers count from 1. With drop frame, a label covers `framesPerSecond / 30` frames where that divides evenly;
// any other number of frames a second has non-drop labels, as above.

/// Goes by `dropFrame`, not by the label's own flag. Saturates.
[[nodiscard]] std::int32_t tc_to_frames(tc_addr const* label, std::int16_t framesPerSecond, bool dropFrame);

/// Numbers below 1 count back from midnight. Those beyond a day give 23:59:59 with `framesPerSecond - 1` frames. A rate
/// that isn't positive sets all five fields to 0.
void frames_to_tc(int frame, tc_addr* label, std::int16_t framesPerSecond, bool dropFrame);

/// True when they are equal.
[[nodiscard]] constexpr bool tcode_compare(tc_addr const& a, tc_addr const& b) noexcept
{
    return a == b;
}
