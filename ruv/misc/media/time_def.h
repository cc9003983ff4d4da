#pragma once

#include "ruv/misc/media/FrameRate.h"
#include "ruv/misc/media/Timecode.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

/// The application's kinds of label. All that have no name here count 24 frames a second.
enum class label_t : std::int32_t {
    frames25 = 5,
    frames30 = 6,
    frames30Alternative = 7,
};

/// Where `time_def::get_punctuated_str` writes.
RUV_EXPORT extern constinit char td_pstring[kTimecodeBufferSize];

/// A time in seconds with the kind of timecode that it is shown in.
///
/// Each of the three texts lies in one buffer for the whole process, and lasts until the same function is next called
/// on any object. Callers on several threads must take turns.
class RUV_EXPORT time_def {
public:
    constexpr time_def(double seconds, Qv::FrameRate rate, bool dropFrame) noexcept
        : seconds_(seconds), kind_{rate, dropFrame}
    {
    }
    constexpr time_def(double seconds, TCInf const& kind) noexcept : seconds_(seconds), kind_(kind) {}

    // From timecode text, as `string_to_tc` reads it. The text alone tells whether it is drop-frame.
    time_def(char const* text, Qv::FrameRate rate);
    time_def(char const* text, TCInf const& kind) : time_def(text, kind.frameRate) {}
    time_def(char const* text, label_t label);

    constexpr void set(double seconds, Qv::FrameRate rate, bool dropFrame) noexcept
    {
        *this = time_def(seconds, rate, dropFrame);
    }

    /// "01:02:03.12". Where `tc_to_string` refuses, the buffer keeps what it held.
    char const* get_punctuated_str() const;

    /// "01020312", without a sign. Empty where `tc_to_string` refuses.
    char const* get_label_str() const;

    /// The seconds, the rate's value and the drop flag, cut to 19 characters: "3723.480000 3 0".
    char const* get_database_str() const;

    constexpr double seconds() const noexcept { return seconds_; }
    constexpr Qv::FrameRate frameRate() const noexcept { return kind_.frameRate; }
    constexpr bool dropFrame() const noexcept { return kind_.dropFrame; }

private:
    void writeTimecode(char* buffer) const;

    double seconds_;
    TCInf kind_;
};
