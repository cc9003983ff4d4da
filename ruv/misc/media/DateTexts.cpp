#include "ruv/misc/media/DateTexts.h"

#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/media/detail/AsciiClasses.h"
#include "ruv/misc/media/detail/Calendar.h"
#include "ruv/misc/media/detail/FieldScanner.h"
#include "ruv/misc/media/detail/Saturate.h"
#include "ruv/misc/media/detail/TimeUnits.h"

#include <algorithm>
#include <optional>
#include <string_view>

using namespace Qv::detail;

namespace {

constexpr std::time_t kUnreadable = 0;
constexpr std::size_t kMaxWordLength = 255;

/// The fields as they are written, with months from 1.
struct WrittenDate {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
};

/// Seconds east of UTC, or nothing for the local clock.
using ZoneOffset = std::optional<int>;

/// The zones of North America that mail names, east of UTC.
struct NamedZone {
    std::string_view name;
    int offset;
};
constexpr NamedZone kNamedZones[] = {
    {"EST", -5 * kSecondsPerHour}, {"EDT", -4 * kSecondsPerHour}, {"CST", -6 * kSecondsPerHour},
    {"CDT", -5 * kSecondsPerHour}, {"MST", -7 * kSecondsPerHour}, {"MDT", -6 * kSecondsPerHour},
    {"PST", -8 * kSecondsPerHour}, {"PDT", -7 * kSecondsPerHour},
};

constexpr int kNotConverted = -1;  // For tm_wday: the result can't tell, since -1 is a time too.

std::tm fieldsOf(WrittenDate const& date)
{
    std::tm fields{};
    fields.tm_year = saturate<int>(std::int64_t{date.year} - kTmBaseYear);
    fields.tm_mon = saturate<int>(std::int64_t{date.month} - 1);
    fields.tm_mday = date.day;
    fields.tm_hour = date.hours;
    fields.tm_min = date.minutes;
    fields.tm_sec = date.seconds;
    fields.tm_wday = kNotConverted;
    return fields;
}

std::optional<std::time_t> utcTimeOf(std::tm fields)
{
    std::time_t const time = timegm(&fields);
    return fields.tm_wday != kNotConverted ? std::optional(time) : std::nullopt;
}

std::optional<long> localOffsetAt(std::time_t time)
{
    std::tm local;
    return localtime_r(&time, &local) ? std::optional(local.tm_gmtoff) : std::nullopt;
}

/// The system tells whether summer time was in force. Near a change of the clock, what the clock showed twice or
/// skipped is read by the offset before the change: mktime alone gives either reading of a doubled time, by what it was
/// last asked.
std::optional<std::time_t> localTimeOf(std::tm fields)
{
    std::optional<std::time_t> const clock = utcTimeOf(fields);
    fields.tm_isdst = -1;
    std::time_t const time = std::mktime(&fields);
    if (fields.tm_wday == kNotConverted || !clock)
        return std::nullopt;

    std::optional<long> const offsetBefore = localOffsetAt(time - kSecondsPerDay);
    if (!offsetBefore)
        return time;
    std::time_t const readBefore = *clock - *offsetBefore;
    bool const isShownTwice = readBefore < time && localOffsetAt(readBefore) == offsetBefore;
    bool const isSkipped = time + fields.tm_gmtoff != *clock;
    return isShownTwice || isSkipped ? readBefore : time;
}

std::time_t toTime(WrittenDate const& date, ZoneOffset offset)
{
    std::tm const fields = fieldsOf(date);
    std::optional<std::time_t> const time = offset ? utcTimeOf(fields) : localTimeOf(fields);
    if (!time)
        return kUnreadable;
    return offset ? *time - *offset : *time;
}

bool readClock(FieldScanner& scanner, WrittenDate& date)
{
    return scanner.threeNumbers(date.hours, date.minutes, date.seconds, ':');
}

/// Reads "+hh:mm", "+hhmm" or "+hh", or the same with '-'.
ZoneOffset readOffset(FieldScanner& scanner)
{
    bool const isWest = scanner.skip('-');
    std::int32_t hours = 0;
    if (!(isWest || scanner.skip('+')) || !scanner.digits(hours, 2))
        return std::nullopt;

    std::int32_t minutes = 0;
    scanner.skip(':');
    scanner.digits(minutes, 2);
    int const seconds = hours * kSecondsPerHour + minutes * kSecondsPerMinute;
    return isWest ? -seconds : seconds;
}

/// Reads all that follows the whole seconds.
ZoneOffset readISO8601Zone(FieldScanner& scanner)
{
    std::int32_t fraction = 0;
    if (scanner.skip('.') || scanner.skip(','))
        scanner.digits(fraction);
    if (scanner.rest().starts_with('Z') || scanner.rest().ends_with('Z'))
        return 0;
    return readOffset(scanner);
}

/// A name that isn't one of North America's is taken as UTC, as mail does with "-0000": GMT, UT, UTC, Z and the rest.
ZoneOffset offsetOfRFC2822Zone(std::string_view word)
{
    auto const named = std::find_if(std::begin(kNamedZones), std::end(kNamedZones),
                                    [word](NamedZone const& zone) { return zone.name == word; });
    if (named != std::end(kNamedZones))
        return named->offset;
    if (!word.empty() && std::all_of(word.begin(), word.end(), isLetter))
        return 0;
    bool const isSignAndFourDigits = word.size() == 5 && word.find_first_not_of("0123456789", 1) == word.npos;
    FieldScanner scanner(word);
    return isSignAndFourDigits ? readOffset(scanner) : std::nullopt;
}

bool readWord(FieldScanner& scanner, std::string_view& word)
{
    return scanner.word(word) && word.size() <= kMaxWordLength;
}

bool readMonthName(FieldScanner& scanner, std::int32_t& month)
{
    std::string_view name;
    if (!scanner.word(name))
        return false;
    auto const found = std::find(kMonthNames.begin(), kMonthNames.end(), name);
    month = static_cast<std::int32_t>(found - kMonthNames.begin()) + 1;
    return found != kMonthNames.end();
}

[[gnu::format(strftime, 1, 0)]] WispenString<wchar_t> formatUTC(char const* pattern, std::time_t time)
{
    std::tm fields;
    return gmtime_r(&time, &fields) ? formatTime(pattern, fields) : WispenString<wchar_t>();
}

}  // namespace

std::time_t convertISO8601Date(WispenString<char> const& text)
{
    FieldScanner scanner(text.c_str());
    WrittenDate date;
    if (!scanner.threeNumbers(date.year, date.month, date.day, '-') || !scanner.skip('T') || !readClock(scanner, date))
        return kUnreadable;
    return toTime(date, readISO8601Zone(scanner));
}

std::time_t convertRFC2822Date(WispenString<char> const& text)
{
    FieldScanner scanner(text.c_str());
    WrittenDate date;
    std::string_view weekday;
    std::string_view zone;
    bool const isComplete = readWord(scanner, weekday) && scanner.number(date.day) &&
                            readMonthName(scanner, date.month) && scanner.number(date.year) &&
                            readClock(scanner, date) && readWord(scanner, zone);
    return isComplete ? toTime(date, offsetOfRFC2822Zone(zone)) : kUnreadable;
}

WispenString<wchar_t> toISO8601Date(std::time_t time)
{
    return formatUTC("%FT%TZ", time);
}

WispenString<wchar_t> toRFC3339Date(std::time_t time)
{
    return formatUTC("%FT%T.000Z", time);
}

WispenString<wchar_t> toISO8601DateFromFileTime(std::uint64_t fileTime)
{
    return toISO8601Date(static_cast<std::time_t>(makeUnixTime(fileTime)));
}
