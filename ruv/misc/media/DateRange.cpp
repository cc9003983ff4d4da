/*
 * Turns a date filter into its stored text, into the times it covers now, and into words for
 * display. `asString` and `init` are a pair: what the first writes, the second reads.
 * `getPhysicalDateRange` works out the relative kinds from the clock at each call, so an old
 * result goes stale. The day helpers go through local calendar fields and `mktime` to find where a
 * day starts or ends, since a local day need not have 86,400 seconds.
 */
#include "ruv/misc/media/DateRange.h"

#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/misc/core/StringSplit.h"
#include "ruv/misc/media/detail/Calendar.h"
#include "ruv/misc/media/detail/Saturate.h"
#include "ruv/misc/media/detail/TimeUnits.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/PrivateLocale.h"
#include "ruv/platform/base/TextEncoding.h"

#include <cwchar>

using namespace Qv::detail;

namespace {

constexpr ResId kOnText{10048};
constexpr ResId kBeforeText{10049};
constexpr ResId kAfterText{10050};
constexpr ResId kTodayText{11977};
constexpr ResId kYesterdayText{11978};

/// Saturates, so that the far end of a range doesn't fall back to 1970. 0 for a word that is no number.
long numberIn(WispenString<wchar_t> const& word)
{
    return wcstol_l(word.c_str(), nullptr, 10, Qv::privateLocale());
}

long timeOnDay(std::tm day, int hours, int minutes, int seconds)
{
    day.tm_hour = hours;
    day.tm_min = minutes;
    day.tm_sec = seconds;
    day.tm_isdst = -1;  // The clocks may change during the day, so `mktime` has to find the flag.
    return std::mktime(&day);
}

long startOfDay(long time, int daysBack = 0)
{
    std::tm day = DateRange::getLocalTime(time);
    // `mktime` brings a day below 1 back into the calendar: 1 March less one day is day 0 of
    // March, the last of February.
    day.tm_mday -= daysBack;
    return timeOnDay(day, 0, 0, 0);
}

long endOfDay(long time)
{
    return timeOnDay(DateRange::getLocalTime(time), 23, 59, 59);
}

long daysBefore(long time, long days)
{
    __extension__ using Wide = __int128;
    // Multiplied in 128 bits, as a count of days near the limit of long would overflow once turned
    // into seconds.
    return saturate<long>(time - Wide{days} * kSecondsPerDay);
}

WispenString<wchar_t> dayText(long time)
{
    std::tm const day = DateRange::getLocalTime(time);
    bool const isThisYear = day.tm_year == DateRange::getTodaysDate().tm_year;
    return formatTime(isThisYear ? "%B %d" : "%b %d %Y", day);
}

ResId nameOf(DateRange::eType type)
{
    switch (type) {
    case DateRange::eType::on:
        return kOnText;
    case DateRange::eType::before:
        return kBeforeText;
    case DateRange::eType::after:
        return kAfterText;
    case DateRange::eType::today:
        return kTodayText;
    case DateRange::eType::yesterday:
        return kYesterdayText;
    default:
        return ResId::none;
    }
}

}  // namespace

DateRange::DateRange(WispenString<char> const& utf8) : DateRange(fromUTF8(utf8)) {}

void DateRange::init(WispenString<wchar_t> const& text)
{
    StdVector<WispenString<wchar_t>> words;
    Qv::split(text, L' ', words, Qv::kDropEmptyPieces);
    if (words.size() < 2)
        return;

    type_ = eType{saturate<std::int32_t>(numberIn(words[0]))};
    t1_ = numberIn(words[1]);
    // "7 100 200" sets both times, while "7 100" and "1 100 200" leave `t2_` at 100.
    t2_ = type_ == eType::between && words.size() == 3 ? numberIn(words[2]) : t1_;
}

WispenString<wchar_t> DateRange::asString() const
{
    WispenString<wchar_t> text = Qv::WStringFromInteger(static_cast<long>(type_));
    // Both times are written for every kind, so `on` at 100 becomes "1 100 100", and `init` passes
    // over the third word there.
    for (long const time : {t1_, t2_})
        text.append(L' ').append(Qv::WStringFromInteger(time));
    return text;
}

NumRange<long, Unordered> DateRange::getPhysicalDateRange() const
{
    // Read once, so that both ends of a range come from the same moment.
    long const now = std::time(nullptr);
    switch (type_) {
    case eType::on:
        return {t1_, endOfDay(t1_)};
    case eType::before:
        return {kOpenEnd, t1_};
    case eType::after:
        return {endOfDay(t1_), kOpenEnd};
    case eType::today:
        return {startOfDay(now), now};
    case eType::yesterday: {
        long const start = startOfDay(now, /*daysBack=*/1);
        return {start, start + kSecondsPerDay};
    }
    case eType::lastDays:
        // With `t1_` at 7, the range starts 604,800 seconds before now.
        return {daysBefore(now, t1_), now};
    case eType::between:
        return {t1_, t2_};
    default:
        return {kOpenEnd, kOpenEnd};
    }
}

WispenString<wchar_t> DateRange::getDisplayString() const
{
    switch (type_) {
    case eType::on:
        return dayText(t1_);
    case eType::before:
        return L"< " + dayText(t1_);
    case eType::after:
        return L"> " + dayText(t1_);
    case eType::between:
        return formatTime("%H:%M (%m/%y)", getLocalTime(t1_));
    default:
        // `today` and `yesterday` come here and show their name, as their days follow the clock
        // and not `t1_`.
        return getDisplayString(type_);
    }
}

WispenString<wchar_t> DateRange::getDisplayString(eType type)
{
    return resourceStrW(nameOf(type), ResStrFmt::lowerCase);
}

std::tm DateRange::getLocalTime(long const& time)
{
    auto const fields = breakDownLocally(time);
    // The fallback can rely on `value`, because time 0 falls in 1969 or 1970 in any zone, and such
    // a year fits.
    return fields ? *fields : breakDownLocally(0).value();
}

std::tm DateRange::getTodaysDate()
{
    return getLocalTime(std::time(nullptr));
}
