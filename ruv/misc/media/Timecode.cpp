/*
 * Converts seconds and frame numbers to timecode labels and back. Both directions meet in a plain
 * count: one set of helpers turns label fields into a count and another turns a count into fields,
 * each with a non-drop and a drop-frame form. Drop-frame labels run at 30 a second whatever the
 * rate, so `framesPerDropLabel` scales between labels and frames, and a 0 from it selects the
 * non-drop path. The text functions count frames from 0, while `tc_to_frames` and `frames_to_tc`
 * number them from 1.
 */
#include "ruv/misc/media/Timecode.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/media/FrameRateRelations.h"
#include "ruv/misc/media/detail/FieldScanner.h"
#include "ruv/misc/media/detail/FlooredModulo.h"
#include "ruv/misc/media/detail/Saturate.h"
#include "ruv/misc/media/detail/TimeUnits.h"

#include <cmath>
#include <limits>

using namespace Qv::detail;

namespace {

constexpr int kDropLabelsPerSecond = 30;
constexpr int kLabelsDropped = 2;
// 1798 labels: the minute lacks its first two, 00 and 01.
constexpr int kDropFramesPerShortMinute = kDropLabelsPerSecond * kSecondsPerMinute - kLabelsDropped;
// One minute in ten keeps all its labels, so this is 17980 + 2 = 17982. An hour then has 107892.
constexpr int kDropFramesPerTenMinutes = 10 * kDropFramesPerShortMinute + kLabelsDropped;
constexpr int kDropFramesPerHour = 6 * kDropFramesPerTenMinutes;
constexpr int kDropFramesPerDay = 24 * kDropFramesPerHour;
constexpr int kMaxDropFrameHours = 99;

/// The share of a frame by which a time may fall short of that frame's start.
constexpr double kFrameTolerance = 0.0001;

/// A label wide enough for whatever is typed.
struct Fields {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::int32_t frames = 0;
};

std::int64_t wholeSecondsOf(Fields const& fields)
{
    // Fields are not held to their ranges, so 90 seconds simply count as 90. The hours are widened
    // first to keep the products within 64 bits.
    return (std::int64_t{fields.hours} * kMinutesPerHour + fields.minutes) * kSecondsPerMinute + fields.seconds;
}

std::int64_t nonDropCountOf(Fields const& fields, int ticksPerSecond)
{
    return wholeSecondsOf(fields) * ticksPerSecond + fields.frames;
}

std::int64_t dropCountOf(Fields const& fields)
{
    // 00:00:59;29 gives 59 * 30 + 29 = 1799, and 00:01:00;02 gives 1798 + 2 = 1800, so the count
    // has no gap where the labels do.
    return std::int64_t{fields.hours} * kDropFramesPerHour +
           std::int64_t{fields.minutes / 10} * kDropFramesPerTenMinutes +
           fields.minutes % 10 * kDropFramesPerShortMinute + std::int64_t{fields.seconds} * kDropLabelsPerSecond +
           fields.frames;
}

Fields nonDropFieldsOf(std::uint32_t count, std::uint32_t ticksPerSecond)
{
    auto const seconds = static_cast<std::int32_t>(count / ticksPerSecond);
    return {seconds / kSecondsPerHour, seconds / kSecondsPerMinute % kMinutesPerHour, seconds % kSecondsPerMinute,
            static_cast<std::int32_t>(count % ticksPerSecond)};
}

/// Adds the labels that were left out before `count`, after which every second has the same length.
Fields dropFieldsOf(std::uint32_t count)
{
    std::uint32_t const tens = count / kDropFramesPerTenMinutes;
    std::uint32_t const sinceTen = count % kDropFramesPerTenMinutes;
    // The first minute of ten is two longer than the rest, hence the subtraction, and the test
    // before it keeps the unsigned value from wrapping around. A count of 1800 gives (1800 - 2) /
    // 1798 = 1 short minute, and 1802 then reads as 00:01:00;02.
    std::uint32_t const laterMinutes =
        sinceTen < kLabelsDropped ? 0 : (sinceTen - kLabelsDropped) / kDropFramesPerShortMinute;
    std::uint32_t const shortMinutes = 9 * tens + laterMinutes;
    return nonDropFieldsOf(count + shortMinutes * kLabelsDropped, kDropLabelsPerSecond);
}

/// Exactly a day stays as it is, so that the end of a day reads 24:00:00.00.
Fields wrappedFieldsOf(std::uint32_t count, std::uint32_t ticksPerSecond)
{
    std::uint32_t const day = ticksPerSecond * kSecondsPerDay;
    return nonDropFieldsOf(count > day ? count % day : count, ticksPerSecond);
}

/// `value` is below 1000. Gives the position after it.
char* writeField(char* out, unsigned value, bool leadingZero)
{
    if (value >= 100)
        *out++ = static_cast<char>('0' + value / 100);
    if (value >= 10 || leadingZero)
        *out++ = static_cast<char>('0' + value / 10 % 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

void writeFields(char* out, Fields const& fields, int forcedFields, char frameSeparator)
{
    // Leading zero fields are left out until one is forced or not zero; from there on every field
    // is written. One minute, 5 seconds and 3 frames give "1:05.03", or "00:01:05.03" with the
    // hours forced. With the clock fields all 0 and nothing forced, the text is empty, whatever
    // the frames.
    bool started = false;
    auto const writeClockField = [&](std::int32_t value, eTimecodeField field) {
        bool const isFull = started || (forcedFields & field);
        if (started)
            *out++ = ':';
        started = isFull || value != 0;
        if (started)
            out = writeField(out, value, isFull);
    };
    writeClockField(fields.hours, kTimecodeHours);
    writeClockField(fields.minutes, kTimecodeMinutes);
    writeClockField(fields.seconds, kTimecodeSeconds);

    if (started || (forcedFields & kTimecodeFrames)) {
        *out++ = frameSeparator;
        out = writeField(out, fields.frames, /*leadingZero=*/true);
    }
    *out = '\0';
}

bool readFields(FieldScanner& scanner, Fields& fields, char& frameSeparator)
{
    return scanner.threeNumbers(fields.hours, fields.minutes, fields.seconds, ':') &&
           scanner.character(frameSeparator) && scanner.number(fields.frames);
}

// The narrowing to 16 bits loses nothing, as the fields come from `fieldsOfFrame`, which stays
// within one day.
tc_addr toLabel(Fields const& fields, bool dropFrame)
{
    return {static_cast<std::int16_t>(fields.hours), static_cast<std::int16_t>(fields.minutes),
            static_cast<std::int16_t>(fields.seconds), static_cast<std::int16_t>(fields.frames), dropFrame};
}

/// The frames that one drop-frame label stands for at this many ticks a second, or 0 where drop-frame labels would
/// not keep to the clock: they count 30 labels a second.
int framesPerDropLabel(int ticksPerSecond)
{
    // 30 gives 1, 60 gives 2, and 24 or 25 gives 0.
    bool const hasDropLabels = ticksPerSecond > 0 && ticksPerSecond % kDropLabelsPerSecond == 0;
    return hasDropLabels ? ticksPerSecond / kDropLabelsPerSecond : 0;
}

/// By the frames a second, not the ticks: the halved rates of 60 count 24 ticks a second but show 30 frames.
int framesPerDropLabel(Qv::FrameRate rate)
{
    // Rounding takes the rates with the 1001 factor to 30 or 60, so that 29.97 also has drop-frame
    // labels.
    return framesPerDropLabel(static_cast<int>(std::lround(Qv::getFramesPerSecond(rate))));
}

/// With `framesPerLabel` 0, the non-drop label.
Fields fieldsOfFrame(int frame, int framesPerSecond, int framesPerLabel)
{
    // Frame 1 has the label 00:00:00:00, so the count is one less. In 64 bits this cannot overflow
    // for the lowest frame.
    std::int64_t count = std::int64_t{frame} - 1;
    // Rounds down for negative counts too: with 2 frames a label, -1 goes to label -1, where plain
    // division would give 0.
    if (framesPerLabel > 0)
        count = (count - flooredModulo(count, framesPerLabel)) / framesPerLabel;

    std::int64_t const day = framesPerLabel > 0 ? kDropFramesPerDay : std::int64_t{framesPerSecond} * kSecondsPerDay;
    // The two ends differ. At 25 without drop frame, frame 2160001 is the first past the day and
    // stays at 23:59:59:24, while frame 0 has count -1 and wraps below to the last label of the
    // day.
    if (count >= day)
        return {23, 59, 59, framesPerSecond - 1};

    auto const inDay = static_cast<std::uint32_t>(flooredModulo(count, day));
    return framesPerLabel > 0 ? dropFieldsOf(inDay) : nonDropFieldsOf(inDay, framesPerSecond);
}

}  // namespace

bool tc_to_string(double seconds, char* buffer, int forcedFields, Qv::FrameRate rate, bool dropFrame)
{
    int const ticks = Qv::getTicksPerSecond(rate);
    int const framesPerLabel = dropFrame ? framesPerDropLabel(rate) : 0;
    // A time of 9.99995 frames counts as frame 10, so a start that was rounded a little low keeps
    // its frame.
    double const count = std::floor(Qv::getFramesPerSecond(rate) * seconds + kFrameTolerance);
    // The drop-frame limit is the last frame of 99:59:59;29, which keeps the hours to two digits.
    double const limit = framesPerLabel > 0 ? double{(kMaxDropFrameHours + 1) * kDropFramesPerHour} * framesPerLabel - 1
                                            : std::numeric_limits<std::int32_t>::max();
    // The comparison is negated so that NaN fails it as well. The buffer is still untouched at
    // this point.
    if (rate == Qv::FrameRate::none || !(std::abs(count) <= limit))
        return false;

    if (count < 0)
        *buffer++ = '-';
    auto const magnitude = static_cast<std::uint32_t>(std::abs(count));
    // At 60, frames 10 and 11 share the label ;05.
    if (framesPerLabel > 0)
        writeFields(buffer, dropFieldsOf(magnitude / framesPerLabel), forcedFields, ';');
    else
        writeFields(buffer, wrappedFieldsOf(magnitude, ticks), forcedFields, '.');
    return true;
}

double string_to_tc(char const* text, Qv::FrameRate rate)
{
    FieldScanner scanner(text);
    bool const negative = scanner.skip('-');
    Fields fields;
    char separator = '\0';
    // A text that cannot be read gives the same 0 as the label of the first frame, so the result
    // alone does not tell them apart.
    if (!readFields(scanner, fields, separator))
        return 0.0;

    int const ticks = Qv::getTicksPerSecond(rate);
    double const framesPerSecond = Qv::getFramesPerSecond(rate);
    if (negative) {
        // The separator only causes a message here: a negative label is counted as non-drop either
        // way.
        if (isDropFrameSeparator(separator))
            dazu_printf("string_to_tc: error negative timecode\n");
        return static_cast<double>(-nonDropCountOf(fields, ticks)) / framesPerSecond;
    }
    if (int const framesPerLabel = framesPerDropLabel(rate); framesPerLabel > 0 && isDropFrameSeparator(separator))
        return static_cast<double>(dropCountOf(fields) * framesPerLabel) / framesPerSecond;
    // Where a second shows more frames than it has ticks, the seconds must be taken as they are.
    // With 24 ticks and 30 frames, 1 second and 12 frames give 1 + 12 / 30 = 1.4, where the count
    // below would give 36 / 30 = 1.2.
    if (framesPerSecond > ticks)
        return static_cast<double>(wholeSecondsOf(fields)) + fields.frames / framesPerSecond;
    return static_cast<double>(nonDropCountOf(fields, ticks)) / framesPerSecond;
}

bool isTimecodeStringDropFrame(char const* text)
{
    // The separator is expected at index 8, so the fields before it need two digits each:
    // "01:02:03;04" counts as drop frame and "1:02:03;04" does not.
    constexpr std::size_t kSeparatorPosition = std::string_view("hh:mm:ss").size();

    FieldScanner scanner(text);
    scanner.skipWhiteSpace();
    return scanner.rest().size() > kSeparatorPosition && isDropFrameSeparator(scanner.rest()[kSeparatorPosition]);
}

std::int32_t tc_to_frames(tc_addr const* label, std::int16_t framesPerSecond, bool dropFrame)
{
    Fields const fields{label->hours, label->minutes, label->seconds, label->frames};
    int const framesPerLabel = dropFrame ? framesPerDropLabel(framesPerSecond) : 0;
    std::int64_t const count =
        framesPerLabel > 0 ? dropCountOf(fields) * framesPerLabel : nonDropCountOf(fields, framesPerSecond);
    // The 1 makes up for numbering from 1: at 25, 00:00:01:00 is frame 26.
    return saturate<std::int32_t>(count + 1);
}

void frames_to_tc(int frame, tc_addr* label, std::int16_t framesPerSecond, bool dropFrame)
{
    // Without this, a rate of 0 would make the day 0 long, and a frame below 1 would be divided by
    // it.
    if (framesPerSecond <= 0) {
        *label = tc_addr{};
        return;
    }
    // At a rate such as 25 this is 0 even when drop frame is asked for, and the label is then
    // marked as non-drop.
    int const framesPerLabel = dropFrame ? framesPerDropLabel(framesPerSecond) : 0;
    *label = toLabel(fieldsOfFrame(frame, framesPerSecond, framesPerLabel), framesPerLabel > 0);
}
