/*
 * Checks date ranges, the conversion between date texts and seconds since 1970, and the formatting
 * of date_def. The results depend on the process-wide TZ, so each test starts from the zone that
 * the Dates fixture sets. LocalZone switches to a real zone for one scope and then puts the
 * fixture's zone back. Many expected values are a midnight in UTC plus the local offset, 4 hours
 * in July.
 */
#include "ruv/misc/media/DateRange.h"
#include "ruv/misc/media/DateTexts.h"
#include "ruv/misc/media/date_def.h"
#include "tests/support/Test.h"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <string>

using enum DateRange::eType;

namespace {

using Range = NumRange<long, Unordered>;

constexpr long kHour = 3600;
constexpr long kDay = 24 * kHour;

// Midnight, UTC, on days of 2021.
constexpr long kSpringForward = 1615680000;  // 14 March
constexpr long kSummerDay = 1625443200;      // 5 July
constexpr long kFallBack = 1636243200;       // 7 November

/// Local time is five hours behind UTC in winter, and four in summer.
class Dates : public testing::Test {
protected:
    // Runs anew for each test, so a zone that one test sets doesn't reach the next. The rule
    // itself names the days of change, the second Sunday in March and the first in November, so no
    // zone database is needed.
    Dates() { setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", /*overwrite=*/1); }
};

}  // namespace

TEST_F(Dates, ARangeIsReadFromItsText)
{
    // The first number is the type. Type 7 takes two limits, but a third number makes the first
    // count for both. Type 1 uses only one, so its 200 is dropped. An unreadable type becomes 0,
    // and a type with no number after it leaves 0 0 0.
    std::pair<char const*, wchar_t const*> const cases[] = {{"7 100 200", L"7 100 200"},
                                                            {"7 -1 99999999999", L"7 -1 99999999999"},
                                                            {"7 100 200 300", L"7 100 100"},
                                                            {"1 100 200", L"1 100 100"},
                                                            {"6 30", L"6 30 30"},
                                                            {"  4   0  ", L"4 0 0"},
                                                            {"x 5", L"0 5 5"},
                                                            {"4", L"0 0 0"},
                                                            {" ", L"0 0 0"}};
    for (auto const& [text, stored] : cases)
        EXPECT_EQ(DateRange(text).asString(), stored) << text;

    EXPECT_EQ(DateRange("7 -99999999999999999999 99999999999999999999"), DateRange(Range(LONG_MIN, LONG_MAX)));

    DateRange range(Range(200, 100));
    // A type alone changes nothing, so the old range stays, with its reversed limits.
    range.init(L"2");
    EXPECT_EQ(range.asString(), L"7 200 100");
}

TEST_F(Dates, ARangeGivesItsLimits)
{
    // Noon in summer is 16:00 UTC, and the local midnight that ends the day comes 28 hours after
    // kSummerDay; the day's last second is one less.
    long const noon = kSummerDay + 16 * kHour;
    long const dayEnd = kSummerDay + 28 * kHour - 1;
    // The range starts at the given moment, not at the start of its day. In the lines below, -1
    // marks a side without a limit.
    EXPECT_EQ(DateRange(on, noon).getPhysicalDateRange(), Range(noon, dayEnd));
    EXPECT_EQ(DateRange(after, noon).getPhysicalDateRange(), Range(dayEnd, -1));
    EXPECT_EQ(DateRange(before, 500).getPhysicalDateRange(), Range(-1, 500));
    EXPECT_EQ(DateRange(Range(9, 3)).getPhysicalDateRange(), Range(9, 3));
    EXPECT_EQ(DateRange().getPhysicalDateRange(), Range(-1, -1));
    EXPECT_EQ(DateRange("9 500").getPhysicalDateRange(), Range(-1, -1));
}

TEST_F(Dates, ADayOnWhichTheClocksChangeEndsAtMidnight)
{
    // The day in March has 23 hours, from 05:00 UTC to 04:00 UTC, and the one in November 25, from
    // 04:00 to 05:00. Adding 24 hours to the start would miss midnight by an hour.
    EXPECT_EQ(DateRange(on, kSpringForward + 5 * kHour).getPhysicalDateRange().end, kSpringForward + 28 * kHour - 1);
    EXPECT_EQ(DateRange(on, kFallBack + 4 * kHour).getPhysicalDateRange().end, kFallBack + 29 * kHour - 1);
}

TEST_F(Dates, TodayStartsAtMidnightThoughTheClocksHaveChangedSince)
{
    setenv("TZ", "UTC0", /*overwrite=*/1);
    // The day is read in UTC, which is also the standard time of the zone built next. tm_yday and
    // the day number in this kind of TZ rule both count from 0, so day 200 gives
    // STD0DST,200/0:01,15: summer time starts today at 00:01.
    int const day = DateRange::getTodaysDate().tm_yday;
    std::string const zone = "STD0DST," + std::to_string(day) + "/0:01," + std::to_string((day + 180) % 365);
    setenv("TZ", zone.c_str(), /*overwrite=*/1);

    // Midnight was still in standard time. Worked out with the summer offset, it would come out as
    // 23:00 of the day before.
    EXPECT_EQ(DateRange::getLocalTime(DateRange(today, 0).getPhysicalDateRange().start).tm_hour, 0);
}

TEST_F(Dates, RecentRangesAreCountedFromNow)
{
    long const earliest = std::time(nullptr);
    Range const sinceMidnight = DateRange(today, 0).getPhysicalDateRange();
    Range const dayBefore = DateRange(yesterday, 0).getPhysicalDateRange();
    Range const month = DateRange(lastDays, 30).getPhysicalDateRange();

    EXPECT_GE(sinceMidnight.end, earliest);
    EXPECT_LT(sinceMidnight.end - sinceMidnight.start, 25 * kHour);
    for (long const midnight : {sinceMidnight.start, dayBefore.start}) {
        std::tm const local = DateRange::getLocalTime(midnight);
        EXPECT_EQ(local.tm_hour + local.tm_min + local.tm_sec, 0);
    }
    // Even a short yesterday has 23 hours. The limit of 49 below allows for one day of 25 hours
    // and one of 24.
    EXPECT_GE(month.end - dayBefore.start, 23 * kHour);
    EXPECT_LT(earliest - dayBefore.start, 49 * kHour);
    EXPECT_EQ(dayBefore.end - dayBefore.start, kDay);
    EXPECT_EQ(month.end - month.start, 30 * kDay);

    // That many days in seconds don't fit in a long, so the start stops at the limit and doesn't
    // wrap around.
    EXPECT_EQ(DateRange(lastDays, LONG_MAX).getPhysicalDateRange().start, LONG_MIN);
    EXPECT_EQ(DateRange(lastDays, LONG_MIN).getPhysicalDateRange().start, LONG_MAX);
}

TEST_F(Dates, ARangeIsShownInLocalTime)
{
    EXPECT_EQ(DateRange(on, kSummerDay).getDisplayString(), L"Jul 04 2021");
    EXPECT_EQ(DateRange(before, kSummerDay).getDisplayString(), L"< Jul 04 2021");
    EXPECT_EQ(DateRange(after, kSummerDay).getDisplayString(), L"> Jul 04 2021");
    EXPECT_EQ(DateRange(between, kSummerDay).getDisplayString(), L"20:00 (07/21)");
    EXPECT_EQ(DateRange(on, LONG_MAX).getDisplayString(), L"Dec 31 1969");
    EXPECT_EQ(DateRange(today, 0).getDisplayString(), L"today");
    EXPECT_EQ(DateRange(lastDays, 3).getDisplayString(), L"");

    // A date in the current year is shown without the year. Noon keeps the day at 5 when tm_isdst,
    // copied from today, doesn't suit March and mktime moves the time by an hour.
    std::tm thisYear = DateRange::getTodaysDate();
    thisYear.tm_mon = 2;
    thisYear.tm_mday = 5;
    thisYear.tm_hour = 12;
    EXPECT_EQ(DateRange(on, std::mktime(&thisYear)).getDisplayString(), L"March 05");

    std::wstring names;
    for (int kind = 0; kind <= 8; ++kind)
        names.append(DateRange::getDisplayString(DateRange::eType{kind}).view()).push_back('|');
    EXPECT_EQ(names, L"|on|before|after|today|yesterday||||");
}

TEST_F(Dates, ISO8601IsUTCWithAZoneAndLocalTimeWithout)
{
    // The number is what must be added to midnight to get UTC: +02:30 is ahead, so 9000 seconds
    // come off. -00:30 shows that the minus counts although the hours are zero. A lone + is read
    // like no zone at all, as local time.
    std::pair<char const*, long> const zones[] = {
        {"Z", 0},       {".250Z", 0},     {"+02:30", -9000}, {"-02:30", 9000},    {".5+02:30", -9000}, {"+0230", -9000},
        {"+02", -7200}, {"-00:30", 1800}, {"", 4 * kHour},   {".250", 4 * kHour}, {"+", 4 * kHour}};
    for (auto const& [zone, shift] : zones)
        EXPECT_EQ(convertISO8601Date(WispenString<char>("2021-07-05T00:00:00") + zone), kSummerDay + shift) << zone;

    // One second before 1970 is a valid result; 0 is what unreadable text gives.
    EXPECT_EQ(convertISO8601Date("1969-12-31T23:59:59Z"), -1);
    for (char const* text :
         {"", "Z", "2021-07-05", "2021-07-05T00:00Z", "2021-07-05 00:00:00Z", "99999999999-99999999999-01T00:00:00Z"})
        EXPECT_EQ(convertISO8601Date(text), 0) << text;
}

TEST_F(Dates, RFC2822HonoursTheZonesThatItKnows)
{
    WispenString<char> const date = "Mon, 5 Jul 2021 00:00:00 ";
    // +02 lacks the four digits of an offset here, so the date is read as local time, 4 hours
    // behind UTC.
    std::pair<char const*, long> const zones[] = {{"+0000", 0}, {"+0230", -9000},   {"-0700 (PDT)", 7 * kHour},
                                                  {"GMT", 0},   {"UT", 0},          {"UTC", 0},
                                                  {"Z", 0},     {"PST", 8 * kHour}, {"+02", 4 * kHour}};
    for (auto const& [zone, shift] : zones)
        EXPECT_EQ(convertRFC2822Date(date + zone), kSummerDay + shift) << zone;

    // This unknown name of 255 letters counts as UTC; with one letter more the whole date is
    // refused.
    std::string const longest(255, 'x');
    EXPECT_EQ(convertRFC2822Date(date + longest.c_str()), kSummerDay);
    EXPECT_EQ(convertRFC2822Date(date + longest.c_str() + "x"), 0);
    EXPECT_EQ(convertRFC2822Date(longest.c_str() + date + "GMT"), 0);
    for (char const* text : {"", date.c_str(), "Mon, 5 jul 2021 00:00:00 GMT", "5 Jul 2021 00:00:00 GMT"})
        EXPECT_EQ(convertRFC2822Date(text), 0) << text;
}

TEST_F(Dates, RFC2822ZoneNamesOfMailHaveFixedOffsets)
{
    constexpr long kThursdayAfternoon = 1753969983;  // 31 July 2025, 13:53:03 UTC
    WispenString<char> const date = "Thu, 31 Jul 2025 13:53:03 ";
    // EST stays at 5 hours even in July. Case matters: pdt is unknown and counts as UTC, while
    // PDT1 is read as local time.
    std::pair<char const*, long> const zones[] = {
        {"EST", 5 * kHour}, {"EDT", 4 * kHour},  {"CST", 6 * kHour}, {"CDT", 5 * kHour},  {"MST", 7 * kHour},
        {"MDT", 6 * kHour}, {"PST", 8 * kHour},  {"PDT", 7 * kHour}, {"CET", 0},          {"A", 0},
        {"pdt", 0},         {"PDT1", 4 * kHour}, {"-0000", 0},       {"-0700", 7 * kHour}};
    for (auto const& [zone, shift] : zones)
        EXPECT_EQ(convertRFC2822Date(date + zone), kThursdayAfternoon + shift) << zone;
}

namespace {

/// The zone of TZ until the end of the scope, read again by the C library at once.
class LocalZone {
public:
    explicit LocalZone(char const* zone)
    {
        setenv("TZ", zone, /*overwrite=*/1);
        tzset();
    }
    // Restores the fixture's zone, not the one found before, so this string must match the one in
    // Dates.
    ~LocalZone()
    {
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", /*overwrite=*/1);
        tzset();
    }
    LocalZone(LocalZone const&) = delete;
    LocalZone& operator=(LocalZone const&) = delete;
};

struct ClockReading {
    char const* text;
    long offset;  ///< East of UTC, by which the text is read.
};

/// Each reading is checked after the reader has been asked for a winter date and for a summer one, in either order:
/// what it was asked last mustn't decide between the two readings of a doubled time.
void expectReadings(char const* zone, std::initializer_list<ClockReading> readings)
{
    // For a zone it can't find, the C library falls back to UTC without an error, which would look
    // like wrong offsets.
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / zone))
        << zone << " is missing: the tzdata package is needed";
    LocalZone const local(zone);
    for (ClockReading const& reading : readings) {
        // The text is first read as UTC, then moved: 12:00 with an offset of one hour is 11:00
        // UTC.
        long const expected = convertISO8601Date(WispenString<char>(reading.text) + "Z") - reading.offset;
        for (char const* before : {"2025-01-15T12:00:00", "2025-07-01T12:00:00"}) {
            (void)convertISO8601Date(before);
            EXPECT_EQ(convertISO8601Date(reading.text), expected) << zone << ' ' << reading.text << " after " << before;
        }
    }
}

}  // namespace

TEST_F(Dates, ADateWithoutAZoneIsReadAsTheLocalClockShowedIt)
{
    expectReadings("Europe/London", {{"2025-01-15T12:00:00", 0},
                                     {"2025-07-01T12:00:00", kHour},
                                     {"2025-03-30T00:59:59", 0},
                                     {"2025-03-30T01:00:00", 0},  // Skipped: 02:00 summer time.
                                     {"2025-03-30T01:59:59", 0},
                                     {"2025-03-30T02:00:00", kHour},
                                     {"2025-10-26T00:59:59", kHour},
                                     {"2025-10-26T01:00:00", kHour},  // Shown twice: the first.
                                     {"2025-10-26T01:59:59", kHour},
                                     {"2025-10-26T02:00:00", 0}});
    // The clocks here move by half an hour, so a reader that assumes a whole one fails. January is
    // in summer time.
    expectReadings("Australia/Lord_Howe", {{"2025-01-15T12:00:00", 11 * kHour},
                                           {"2025-07-01T12:00:00", 10 * kHour + 1800},
                                           {"2025-04-06T01:29:59", 11 * kHour},
                                           {"2025-04-06T01:30:00", 11 * kHour},  // Shown twice: the first.
                                           {"2025-04-06T01:59:59", 11 * kHour},
                                           {"2025-04-06T02:00:00", 10 * kHour + 1800},
                                           {"2025-10-05T01:59:59", 10 * kHour + 1800},
                                           {"2025-10-05T02:00:00", 10 * kHour + 1800},  // Skipped.
                                           {"2025-10-05T02:29:59", 10 * kHour + 1800},
                                           {"2025-10-05T02:30:00", 11 * kHour}});

    LocalZone const london("Europe/London");
    EXPECT_EQ(convertRFC2822Date("Tue, 1 Jul 2025 12:00:00 +01"), 1751367600);
    // Second 60 makes it 01:00:00, whose first showing, in summer time, is 00:00 UTC.
    EXPECT_EQ(convertISO8601Date("2025-10-26T00:59:60"), 1761436800);  // Carries over into the doubled hour.
}

TEST_F(Dates, AreWrittenInUTC)
{
    EXPECT_EQ(toISO8601Date(0), L"1970-01-01T00:00:00Z");
    EXPECT_EQ(toRFC3339Date(kSummerDay + 61), L"2021-07-05T00:01:01.000Z");
    // Ten million units make a second; the remainder is cut off, not rounded up.
    EXPECT_EQ(toISO8601DateFromFileTime(kSummerDay * 10'000'000 + 9'999'999), L"2021-07-05T00:00:00Z");
    EXPECT_EQ(toISO8601Date(LONG_MAX), L"");
}

TEST_F(Dates, ADateDefFormatsForLists)
{
    // This is 13:05:07 UTC on 5 July, so 09:05:07 in local time.
    date_def date("1625490307");
    EXPECT_STREQ(date.get_date(), "05/07/21");
    EXPECT_STREQ(date.get_time(false), "09:05");
    EXPECT_STREQ(date.get_all(true), "05/07/21  09:05:07");
    EXPECT_STREQ(date.get_named_date(), " 9:05, 5 Jul 2021");

    date_def undated(nullptr);
    // get_time still shows time 0, which is 19:00 local time, where the other three report no
    // date.
    EXPECT_STREQ(undated.get_time(true), "19:00:00");
    EXPECT_STREQ(undated.get_date(), "");
    EXPECT_STREQ(undated.get_all(true), "");
    EXPECT_STREQ(undated.get_named_date(), "undated");

    date.convert(LONG_MAX);
    EXPECT_STREQ(date.get_all(true), "16843009/16843010/0");
    EXPECT_STREQ(date.get_named_date(), "undated");
}
