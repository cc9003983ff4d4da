#include "ruv/misc/media/Timecode.h"
#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/core/detail/DebugWindowState.h"
#include "ruv/misc/media/FXTime.h"
#include "ruv/misc/media/FrameRateRelations.h"
#include "ruv/misc/media/Pulldown.h"
#include "ruv/misc/media/time_def.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Test.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

using enum Qv::FrameRate;

void PrintTo(tc_addr const& label, std::ostream* out)
{
    *out << label.hours << ':' << label.minutes << ':' << label.seconds << (label.dropFrame ? ';' : '.')
         << label.frames;
}

namespace {

constexpr double k2398 = 24 / 1.001;
constexpr double k2997 = 30 / 1.001;
constexpr double k5994 = 60 / 1.001;

/// "refused" stands for false with the buffer untouched.
std::string textOf(double seconds, int forcedFields, Qv::FrameRate rate, bool dropFrame)
{
    char buffer[kTimecodeBufferSize] = "refused";
    bool const written = tc_to_string(seconds, buffer, forcedFields, rate, dropFrame);
    EXPECT_EQ(written, buffer[0] != 'r');
    return buffer;
}

tc_addr labelOf(int frame, std::int16_t framesPerSecond, bool dropFrame)
{
    tc_addr label{9, 9, 9, 9, 9};
    frames_to_tc(frame, &label, framesPerSecond, dropFrame);
    return label;
}

std::string textOf(tc_addr const& label)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d%c%02d", label.hours, label.minutes, label.seconds,
                  label.dropFrame ? ';' : '.', label.frames);
    return text;
}

void countOn(tc_addr& label)
{
    if (++label.frames == 30)
        label.frames = 0, ++label.seconds;
    if (label.seconds == 60)
        label.seconds = 0, ++label.minutes;
    if (label.minutes == 60)
        label.minutes = 0, ++label.hours;
    if (label.frames == 0 && label.seconds == 0 && label.minutes % 10 != 0)
        label.frames = 2;
}

}  // namespace

TEST(Timecode, LabelsEveryFrameOfADropFrameDayBothWays)
{
    int count = 0;
    for (tc_addr label{0, 0, 0, 0, 1}; label.hours < 24; countOn(label), ++count) {
        ASSERT_EQ(labelOf(count + 1, 30, true), label);
        ASSERT_EQ(tc_to_frames(&label, 30, true), count + 1);

        char expected[32];
        std::snprintf(expected, sizeof expected, "%02d:%02d:%02d;%02d", label.hours, label.minutes, label.seconds,
                      label.frames);
        ASSERT_EQ(textOf(count / k2997, kAllTimecodeFields, fps30M, true), expected);
        ASSERT_EQ(string_to_tc(expected, fps30M), count / k2997);
    }
    EXPECT_EQ(count, 2589408);
}

TEST(Timecode, LabelsEveryFrameOfA5994DropFrameDayAsTwoFramesToALabel)
{
    int count = 0;
    for (tc_addr label{0, 0, 0, 0, 1}; label.hours < 24; countOn(label), count += 2) {
        std::string const expected = textOf(label);
        for (int const frame : {count, count + 1}) {
            ASSERT_EQ(labelOf(frame + 1, 60, true), label) << frame;
            ASSERT_EQ(textOf(frame / k5994, kAllTimecodeFields, fps60M, true), expected) << frame;
        }
        ASSERT_EQ(tc_to_frames(&label, 60, true), count + 1);
        ASSERT_EQ(string_to_tc(expected.c_str(), fps60M), count / k5994);
    }
    EXPECT_EQ(count, 2 * 2589408);
}

TEST(Timecode, ALabelFrameStandsForTheFramesInAThirtiethOfASecond)
{
    struct Case {
        Qv::FrameRate rate;
        int frame;  ///< Counted from 0.
        char const* text;
    };
    Case const cases[] = {
        {fps60M, 3599, "00:00:59;29"},
        {fps60M, 3600, "00:01:00;02"},
        {fps60M, 2 * 17982 - 1, "00:09:59;29"},
        {fps60M, 2 * 17982, "00:10:00;00"},
        {fps60M, 2 * 107892, "01:00:00;00"},
        {fps60M, 2 * 24 * 107892, "24:00:00;00"},
        {fps60, 60, "00:00:01;00"},
        {fps120M, 7199, "00:00:59;29"},
        {fps120M, 7200, "00:01:00;02"},
        {fps120M, 4 * 107892 - 1, "00:59:59;29"},
        {fps120M, 4 * 107892, "01:00:00;00"},
        {fps240M, 8 * 107892, "01:00:00;00"},
        {fps90, 3 * 1800, "00:01:00;02"},
        {fps30M, 1800, "00:01:00;02"},
        {fps30M, 107892, "01:00:00;00"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " at " << Qv::getPlainString(c.rate).c_str());
        double const framesPerSecond = Qv::getFramesPerSecond(c.rate);
        int const framesPerLabel = Qv::getTicksPerSecond(c.rate) / 30;
        int const first = c.frame - c.frame % framesPerLabel;
        EXPECT_EQ(textOf(c.frame / framesPerSecond, kAllTimecodeFields, c.rate, true), c.text);
        EXPECT_EQ(textOf((first + framesPerLabel - 1) / framesPerSecond, kAllTimecodeFields, c.rate, true), c.text);
        EXPECT_EQ(string_to_tc(c.text, c.rate), first / framesPerSecond);

        if (c.frame < 2589408 * framesPerLabel) {
            tc_addr const label = labelOf(c.frame + 1, Qv::getTicksPerSecond(c.rate), true);
            EXPECT_EQ(textOf(label), c.text);
            EXPECT_EQ(tc_to_frames(&label, Qv::getTicksPerSecond(c.rate), true), first + 1);
        }
    }

    EXPECT_EQ(textOf((2 * 100 * 107892 - 1) / k5994, 15, fps60M, true), "99:59:59;29");
    EXPECT_EQ(textOf(2 * 100 * 107892 / k5994, 15, fps60M, true), "refused");
}

TEST(Timecode, HalvedRatesOf60KeepTheirDropFrameLabels)
{
    for (Qv::FrameRate const rate : {fps60MD2, fps60D2}) {
        SCOPED_TRACE(Qv::getPersistableString(rate).c_str());
        double const framesPerSecond = Qv::getFramesPerSecond(rate);
        ASSERT_EQ(framesPerSecond, 30);
        for (auto const& [frame, text] :
             {std::pair{1799, "00:00:59;29"}, {1800, "00:01:00;02"}, {17982, "00:10:00;00"}, {107892, "01:00:00;00"}}) {
            EXPECT_EQ(textOf(frame / framesPerSecond, kAllTimecodeFields, rate, true), text);
            EXPECT_EQ(string_to_tc(text, rate), frame / framesPerSecond);
        }
    }
}

TEST(Timecode, ADropFrameHourAt23976ReadsAsTheNonDropHour)
{
    for (int frame = 0; frame <= 86400; ++frame) {
        double const seconds = frame / k2398;
        std::string const text = textOf(seconds, kAllTimecodeFields, fps24M, true);
        ASSERT_EQ(text, textOf(seconds, kAllTimecodeFields, fps24M, false)) << frame;
        std::string dropMarked = text;
        dropMarked[8] = ';';
        ASSERT_EQ(string_to_tc(dropMarked.c_str(), fps24M), string_to_tc(text.c_str(), fps24M)) << frame;

        tc_addr const label = labelOf(frame + 1, 24, true);
        ASSERT_EQ(label, labelOf(frame + 1, 24, false)) << frame;
        ASSERT_EQ(tc_to_frames(&label, 24, true), frame + 1);
    }
    EXPECT_EQ(textOf(86400 / k2398, kAllTimecodeFields, fps24M, true), "01:00:00.00");
    EXPECT_EQ(textOf(86399 / k2398, kAllTimecodeFields, fps24M, true), "00:59:59.23");
    EXPECT_EQ(string_to_tc("01:00:00;00", fps24M), 86400 / k2398);
    EXPECT_EQ(labelOf(86401, 24, true), (tc_addr{1, 0, 0, 0, 0}));
    EXPECT_EQ(textOf(1, kAllTimecodeFields, fps25, true), "00:00:01.00");
    EXPECT_EQ(textOf(2 * 86400 + 1, kAllTimecodeFields, fps25, true), "00:00:01.00");
    EXPECT_EQ(string_to_tc("00:01:00;02", fps25), 60.08);
}

TEST(Timecode, LeavesOutLeadingFieldsThatAreNotForced)
{
    struct Case {
        double seconds;
        int forced;
        char const* text;
    };
    Case const cases[] = {{3723.48, 15, "01:02:03.12"},
                          {3723.48, 0, "1:02:03.12"},
                          {3600, 0, "1:00:00.00"},
                          {2.48, 0, "2.12"},
                          {2.48, 4, "02.12"},
                          {2.48, 2, "00:02.12"},
                          {2.48, 1, "00:00:02.12"},
                          {62, 4, "1:02.00"},
                          {600, 0, "10:00.00"},
                          {0.48, 8, ".12"},
                          {0.48, 0, ""},
                          {-2.48, 0, "-2.12"},
                          {86400, 0, "24:00:00.00"},
                          {86400.04, 8, ".01"},
                          {0.039999, 8, ".01"}};
    for (Case const& c : cases)
        EXPECT_EQ(textOf(c.seconds, c.forced, fps25, false), c.text) << c.seconds << ' ' << c.forced;
}

TEST(Timecode, WritesThreeFrameDigitsFrom100On)
{
    EXPECT_EQ(textOf(99.0 / 240, 15, fps240, false), "00:00:00.99");
    EXPECT_EQ(textOf(100.0 / 240, 15, fps240, false), "00:00:00.100");
    EXPECT_EQ(textOf(-86400 + 1.0 / 240, 15, fps240, false), "-23:59:59.239");
}

TEST(Timecode, RefusesWhatItCannotWrite)
{
    EXPECT_EQ(textOf(1, 15, none, false), "refused");
    for (double const seconds : {double{NAN}, HUGE_VAL, kNoFilmTime, 0x1p31 / 25, -0x1p31 / 25})
        EXPECT_EQ(textOf(seconds, 15, fps25, false), "refused") << seconds;
    EXPECT_EQ(textOf(INT_MAX / 25.0, 15, fps25, false), "04:55:45.22");

    EXPECT_EQ(textOf((100 * 107892 - 1) / k2997, 15, fps30M, true), "99:59:59;29");
    EXPECT_EQ(textOf(100 * 107892 / k2997, 15, fps30M, true), "refused");
}

TEST(Timecode, IsReadFromText)
{
    struct Case {
        char const* text;
        Qv::FrameRate rate;
        double seconds;
    };
    Case const cases[] = {{"01:00:00.00", fps25, 3600},
                          {" 1:0:0:5 and more", fps25, 3600.2},
                          {"00:01:00,02", fps30M, 1800 / k2997},
                          {"00:01:00:00", fps30M, 1800 / k2997},
                          {"00:00:10.05", fps12_5, 10.4},
                          {"-00:00:01:00", fps25, -1},
                          {"30000:00:00:00", fps25, 108e6},
                          {"-30000:00:00:00", fps25, -108e6},
                          {"99999999999999999999:00:00:00", fps25, INT_MAX * 3600.0},
                          {"30000:00:00;00", fps30, 107892000},
                          {"01:00:00", fps25, 0},
                          {"01:00:00:", fps25, 0},
                          {"", fps25, 0},
                          {nullptr, fps25, 0}};
    for (Case const& c : cases)
        EXPECT_DOUBLE_EQ(string_to_tc(c.text, c.rate), c.seconds) << c.text;
}

TEST(Timecode, ANegativeDropFrameTextIsReportedAndCountedAsNonDrop)
{
    auto const grid = Qv::makePtr<Qv::detail::WindowContents>(80, 3);
    dazu_message_line = 0;
    dazu = {0, 0};
    Qv::detail::setDebugWindowContents(grid);
    Qv::detail::debugWindowShown = true;

    EXPECT_EQ(string_to_tc("-00:02:00;00", fps30M), -3600 / k2997);
    EXPECT_TRUE(grid->getLine(0).startsWith(L"string_to_tc: error negative timecode"));

    Qv::detail::debugWindowShown = false;
    Qv::detail::setDebugWindowContents(nullptr);
}

TEST(Timecode, DropFrameIsToldByTheNinthCharacter)
{
    EXPECT_TRUE(isTimecodeStringDropFrame("  01:00:00;00"));
    EXPECT_TRUE(isTimecodeStringDropFrame("01:00:00,"));
    for (char const* text : {"01:00:00:00", "1:00:00;00", "         ", "   01:00:", ""})
        EXPECT_FALSE(isTimecodeStringDropFrame(text)) << text;
    EXPECT_FALSE(isTimecodeStringDropFrame(nullptr));
}

TEST(Timecode, FrameNumbersWrapBeforeTheDayAndStopAtItsEnd)
{
    EXPECT_EQ(labelOf(1, 25, false), (tc_addr{0, 0, 0, 0, 0}));
    EXPECT_EQ(labelOf(93088, 25, false), (tc_addr{1, 2, 3, 12, 0}));
    EXPECT_EQ(labelOf(-1, 25, false), (tc_addr{23, 59, 59, 23, 0}));
    EXPECT_EQ(labelOf(0, 30, true), (tc_addr{23, 59, 59, 29, 1}));
    EXPECT_EQ(labelOf(25 * 86400 + 1, 25, false), (tc_addr{23, 59, 59, 24, 0}));
    EXPECT_EQ(labelOf(INT_MAX, 30, true), (tc_addr{23, 59, 59, 29, 1}));
    EXPECT_EQ(labelOf(INT_MIN, 25, false), (tc_addr{19, 4, 14, 1, 0}));
    EXPECT_EQ(labelOf(100, 0, true), tc_addr{});

    tc_addr const label{1, 2, 3, 12, 0};
    tc_addr const huge{SHRT_MAX, 0, 0, 0, 0};
    EXPECT_EQ(tc_to_frames(&label, 25, false), 93088);
    EXPECT_EQ(tc_to_frames(&huge, 25, false), INT_MAX);
    EXPECT_FALSE(tcode_compare(label, {1, 2, 3, 12, 1}));
}

TEST(Timecode, ADropFrameLabelCoversTwoFramesAt60)
{
    tc_addr const label{0, 1, 0, 2, 1};
    EXPECT_EQ(tc_to_frames(&label, 60, true), 3601);
    EXPECT_EQ(labelOf(3601, 60, true), label);
    EXPECT_EQ(labelOf(3602, 60, true), label);
    EXPECT_EQ(labelOf(0, 60, true), (tc_addr{23, 59, 59, 29, 1}));
    EXPECT_EQ(labelOf(2 * 2589408, 60, true), (tc_addr{23, 59, 59, 29, 1}));
    EXPECT_EQ(labelOf(2 * 2589408 + 1, 60, true), (tc_addr{23, 59, 59, 59, 1}));
    EXPECT_EQ(textOf(1, 15, fps60, true), "00:00:01;00");
}

TEST(Timecode, NeitherItNorTheRatesAllocate)
{
    auto const shown = Qv::getDisplayString(fps240);
    auto const unknown = Qv::getDisplayString(none);  // Loads the string table.

    support::FailingAllocator const allocator;
    char text[kTimecodeBufferSize];
    tc_to_string(60.06, text, kAllTimecodeFields, Qv::getEquivalentQvFrameRate(29.97), true);
    EXPECT_STREQ(time_def(text, fps30M).get_label_str(), "00010002");
    EXPECT_EQ(Qv::getFrameRateFromPersistableString({}), none);
    EXPECT_EQ(Qv::getFrameRateFromDisplayString(shown), fps240);
    EXPECT_EQ(Qv::getFrameRateFromDisplayString(unknown), fps24F);
    EXPECT_EQ(allocator.requests(), 0u);
}

TEST(TimeDef, TakesTheDropFlagFromTheText)
{
    EXPECT_STREQ(time_def("00:01:00;02", TCInf{fps30M, false}).get_database_str(), "60.060000 5 1");
    EXPECT_STREQ(time_def("00:00:01:00", TCInf{fps30, true}).get_database_str(), "1.000000 4 0");
    EXPECT_STREQ(time_def("00:00:01:05", label_t{5}).get_database_str(), "1.200000 3 0");
    EXPECT_STREQ(time_def("00:00:01:15", label_t{7}).get_database_str(), "1.500000 4 0");
    EXPECT_STREQ(time_def(nullptr, label_t{8}).get_database_str(), "0.000000 1 0");
    EXPECT_STREQ(time_def(123456789012345.0, fps25, false).get_database_str(), "123456789012345.000");
}

TEST(TimeDef, EachTextHasItsOwnBuffer)
{
    char const* const punctuated = time_def(3723.48, fps25, false).get_punctuated_str();
    EXPECT_STREQ(time_def(-0.5, fps240, false).get_label_str(), "000000120");
    EXPECT_STREQ(time_def(1.0, none, false).get_label_str(), "");
    EXPECT_STREQ(punctuated, "01:02:03.12");
    EXPECT_STREQ(time_def(1.0, none, false).get_punctuated_str(), "01:02:03.12");
}

TEST(FXTime, ReachesOneJustBeforeTheRegionEnds)
{
    NumRange<double> const region(10, 20);
    EXPECT_DOUBLE_EQ(Qv::FXTimeToEditTime(1, region), 20 - 2e-6);
    EXPECT_DOUBLE_EQ(Qv::EditTimeToFXTime(Qv::FXTimeToEditTime(0.25, region), region, true), 0.25);
    EXPECT_EQ(Qv::EditTimeToFXTime(20, region, true), 1.0);
    EXPECT_EQ(Qv::EditTimeToFXTime(5, region, true), 0.0);
    EXPECT_NEAR(Qv::EditTimeToFXTime(30, region, false), 2, 1e-6);
    EXPECT_NEAR(Qv::EditTimeToFXTime(5, region, false), -0.5, 1e-6);
    EXPECT_EQ(Qv::EditTimeToFXTime(5, {10, 10}, false), 1.0);

    EXPECT_TRUE(Qv::timeIsConsideredToBeInRegion(10 - 1e-6, region));
    EXPECT_FALSE(Qv::timeIsConsideredToBeInRegion(10 - 2e-6, region));
    EXPECT_FALSE(Qv::timeIsConsideredToBeInRegion(20 - 1e-6, region));
}
