/*
 * Builds a time from a text and a rate, and writes it as timecode, as timecode without punctuation
 * or as plain numbers. Each getter returns its own static buffer, shared by all objects, so a text
 * lasts only until that buffer is next written, and threads must take turns. Both timecode forms
 * are written with all fields forced.
 */
#include "ruv/misc/media/time_def.h"

#include "ruv/misc/media/detail/AsciiClasses.h"
#include "ruv/platform/base/PrivateLocale.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

constinit char td_pstring[kTimecodeBufferSize] = {};

namespace {

Qv::FrameRate frameRateOf(label_t label)
{
    switch (label) {
    case label_t::frames25:
        return Qv::FrameRate::fps25;
    case label_t::frames30:
    case label_t::frames30Alternative:
        return Qv::FrameRate::fps30;
    default:
        return Qv::FrameRate::fps24;
    }
}

}  // namespace

time_def::time_def(char const* text, Qv::FrameRate rate)
    : time_def(string_to_tc(text, rate), rate, isTimecodeStringDropFrame(text))
{
}

time_def::time_def(char const* text, label_t label) : time_def(text, frameRateOf(label)) {}

char const* time_def::get_punctuated_str() const
{
    writeTimecode(td_pstring);
    return td_pstring;
}

char const* time_def::get_label_str() const
{
    static constinit char shared[kTimecodeBufferSize] = {};

    // Starts out empty because `tc_to_string` leaves the buffer alone when it refuses a time; the
    // result is then empty too.
    char punctuated[kTimecodeBufferSize] = {};
    writeTimecode(punctuated);
    // The terminator isn't punctuation, so it is copied as well: "01:02:03;12" becomes "01020312".
    std::remove_copy_if(std::begin(punctuated), std::end(punctuated), shared, Qv::detail::isPunctuation);
    return shared;
}

char const* time_def::get_database_str() const
{
    static constinit char shared[20] = {};

    // Keeps the decimal point a '.' in any locale: 1.5 seconds at `fps25`, non-drop, gives
    // "1.500000 3 0".
    Qv::ScopedPrivateLocale const locale;
    int const length =
        std::snprintf(shared, sizeof shared, "%lf %d %d", seconds_, static_cast<int>(frameRate()), dropFrame());
    return length > 0 ? shared : "";
}

void time_def::writeTimecode(char* buffer) const
{
    tc_to_string(seconds_, buffer, kAllTimecodeFields, frameRate(), dropFrame());
}
