/*
 * Checks the frame rate enumeration: its texts, exact numbers, families and lists, and the tables
 * that relate one rate to another. Many tests sweep the values from 0, which is none, to 48, the
 * first one past the end, and compare the whole column at once, so a wrong entry shows next to its
 * neighbours. The numbers in the expected lists are therefore enumerator values, not frames per
 * second. The texts fall into three kinds, of which only the stored one leads back to exactly the
 * same rate.
 */
#include "ruv/misc/media/FrameRate.h"
#include "ruv/misc/media/FrameRateRelations.h"
#include "ruv/misc/media/OutputGearing.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Test.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Qv;
using namespace Qv::FrameRateGroups;
using enum FrameRate;

namespace {

using Values = std::vector<unsigned>;

// The rates occupy 1 to 47. Adding one means raising this number and extending the expected
// columns below.
constexpr unsigned kFirstInvalid = 48;

Values valuesOf(std::vector<FrameRate> const& rates)
{
    Values values;
    for (FrameRate const rate : rates)
        values.push_back(static_cast<unsigned>(rate));
    return values;
}

// The sweep includes none and the first invalid value, so a predicate that wrongly accepts either
// of them is caught.
Values valuesWhere(bool (*holds)(FrameRate))
{
    Values values;
    for (unsigned value = 0; value <= kFirstInvalid; ++value) {
        if (holds(FrameRate{value}))
            values.push_back(value);
    }
    return values;
}

/// The texts of the values from 0 to the first invalid one, each followed by '|'.
std::string column(WispenString<char> (*textOf)(FrameRate))
{
    std::string texts;
    for (unsigned value = 0; value <= kFirstInvalid; ++value)
        texts.append(textOf(FrameRate{value}).view()).push_back('|');
    return texts;
}

/// What the values from `first` to `last` are related to.
Values column(FrameRate (*related)(FrameRate), unsigned first, unsigned last)
{
    Values values;
    for (unsigned value = first; value <= last; ++value)
        values.push_back(static_cast<unsigned>(related(FrameRate{value})));
    return values;
}

}  // namespace

TEST(FrameRate, KeepsItsStoredAndPlainTexts)
{
    EXPECT_EQ(column(getPersistableString), "|24|24M|25|30|30M|48|48M|50|60|60M|"
                                            "24D2|24MD2|25D2|30D2|30MD2|48D2|48MD2|50D2|60D2|60MD2|"
                                            "24D3|24MD3|25D3|30D3|30MD3|48D3|48MD3|50D3|60D3|60MD3|24F|25F|30F|48F|"
                                            "12|12M|12.5|15|15M|20|80|90|100|120|120M|240|240M||");
    // Plain texts drop the decimal point and are shared: 2398 stands for both 24M and 48MD2, and
    // 24 also covers none, the F rates and the invalid value. They cannot be read back. The slow
    // halves of 30 differ in their last digit, 1498 for 30MD2 but 1499 for 15M.
    EXPECT_EQ(column(getPlainString), "24|24|2398|25|30|2997|48|4795|50|60|5994|12|1199|125|15|1498|24|2398|25|30|2997|"
                                      "8|799|833|10|999|16|1598|1667|20|1998|24|24|24|24|"
                                      "12|1199|125|15|1499|20|80|90|100|120|11988|240|23976|24|");
}

TEST(FrameRate, ComesBackFromExactlyItsStoredText)
{
    for (unsigned value = 0; value < kFirstInvalid; ++value)
        EXPECT_EQ(getFrameRateFromPersistableString(getPersistableString(FrameRate{value})), FrameRate{value});
    for (char const* text : {"24m", " 24", "24 ", "125"})
        EXPECT_EQ(getFrameRateFromPersistableString(text), none) << text;
}

TEST(FrameRate, ASharedDisplayTextGivesTheLowestValue)
{
    EXPECT_EQ(getDisplayString(fps120M), L"119.88 fps");
    for (FrameRate const rate : {none, fps30F, FrameRate{kFirstInvalid}})
        EXPECT_EQ(getDisplayString(rate), L"Unknown");

    // Where several rates show the same text, the lower value wins: "12 fps" gives fps24D2, which
    // is 11, and not fps12, which is 35. The search passes over none, so "Unknown" gives fps24F,
    // the first rate that shows it.
    std::pair<wchar_t const*, FrameRate> const cases[] = {
        {L"12 fps", fps24D2}, {L"12.5 fps", fps25D2}, {L"23.98 fps", fps24M},
        {L"20 fps", fps60D3}, {L"240 fps", fps240},   {L"Unknown", fps24F},
        {L"24", none},        {L"24 fps ", none},     {L"", none}};
    for (auto const& [text, rate] : cases)
        EXPECT_EQ(getFrameRateFromDisplayString(text), rate) << text;
}

TEST(FrameRate, RunsAtAboutTheNumberThatItShows)
{
    for (unsigned value = 1; value < kFirstInvalid; ++value) {
        FrameRate const rate{value};
        // These rates show "Unknown", which has no number to parse.
        if (isInFrameRateGroup(rate, fRates))
            continue;
        double const shown = std::stod(getDisplayString(rate).c_str());
        // Half a unit of the second decimal, with a little play, is enough for most rates. The
        // divided ones need more because their slow variants run at the full number: fps24MD2
        // gives exactly 12, though its plain text is 1199.
        EXPECT_NEAR(getFramesPerSecond(rate), shown, isInFrameRateGroup(rate, dividedRates) ? 0.031 : 0.0051) << value;
    }
}

TEST(FrameRate, GivesExactNumbers)
{
    struct Case {
        FrameRate rate;
        int ticks;
        double framesPerSecond, duration, celQuantisation;
    };
    // For halved and third rates the duration is not the inverse of the frames per second: fps25D3
    // runs at 25/3 but keeps 24 ticks and a duration of 1/24. Values without numbers of their own,
    // such as none and the invalid one, count as 24.
    Case const cases[] = {{none, 24, 24, 1.0 / 24, 24},          {fps30M, 30, 30 / 1.001, 1.001 / 30, 30},
                          {fps12_5, 12, 12.5, 0.08, 12.5},       {fps12M, 12, 12 / 1.001, 1.001 / 12, 12},
                          {fps24MD2, 24, 12, 1.0 / 24, 24},      {fps25D3, 24, 25.0 / 3, 1.0 / 24, 24},
                          {fps48F, 24, 24, 1.0 / 24, 24},        {fps240M, 240, 240 / 1.001, 1.001 / 240, 240},
                          {FrameRate{~0u}, 24, 24, 1.0 / 24, 24}};
    for (Case const& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.rate));
        EXPECT_EQ(getTicksPerSecond(c.rate), c.ticks);
        // Compared exactly and not approximately, so the rates must be computed as 30 / 1.001 and
        // not taken from a rounded 29.97.
        EXPECT_EQ(getFramesPerSecond(c.rate), c.framesPerSecond);
        EXPECT_EQ(getFrameDuration(c.rate), c.duration);
        EXPECT_EQ(getUPCelQuantisationForPlayFrameRate(c.rate), c.celQuantisation);
    }
}

TEST(FrameRate, BelongsToItsFamilies)
{
    // Only undivided rates count here; fps24MD2 and its like are not in the list. Each rate with a
    // variant is directly followed by it, so this list is the next one with 1 added to each value.
    EXPECT_EQ(valuesWhere(has1001Factor), (Values{2, 5, 7, 10, 36, 39, 45, 47}));
    EXPECT_EQ(valuesWhere(has1001Variant), (Values{1, 4, 6, 9, 35, 38, 44, 46}));
    EXPECT_EQ(valuesWhere(isInNTSCSet), (Values{4, 5, 9, 10, 38, 39, 44, 45, 46, 47}));
    EXPECT_EQ(valuesWhere(isInPALSet), (Values{3, 8, 37, 43}));
    EXPECT_EQ(valuesWhere(isAssociatedWith30FrameLabel), (Values{4, 5, 9, 10}));
    EXPECT_EQ(get1001Variant(fps240), fps240M);
    EXPECT_TRUE(has1001Factor(MediumRollMedium{70}));
    EXPECT_FALSE(has1001Factor(MediumRollMedium{17}));
}

TEST(FrameRate, HasEquivalents)
{
    // The base rate drops both the division and the 1.001 factor: 60MD3, value 30, becomes 60,
    // value 9.
    EXPECT_EQ(column(getBaseFrameRate, 28, 48),
              (Values{8, 9, 9, 1, 3, 4, 6, 35, 35, 37, 38, 38, 40, 41, 42, 43, 44, 44, 46, 46, 48}));
    // Undoing the division keeps the factor, so 60MD2, value 20, becomes 60M, value 10.
    EXPECT_EQ(column(getNonDecimatedFrameRate, 19, 31), (Values{9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31}));
    // For playback 48 and 48M turn into 24 and 24M, while a sequence keeps them.
    EXPECT_EQ(column(getEquivalentPlaybackFrameRate, 0, 11), (Values{0, 1, 2, 3, 4, 5, 1, 2, 8, 9, 10, 11}));
    EXPECT_EQ(column(getEquivalentSequenceFrameRate, 0, 11), (Values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // A project has no slow rates, so 24M becomes 24, and none becomes 24 as well.
    EXPECT_EQ(column(getEquivalentProjectFrameRate, 0, 11), (Values{1, 1, 1, 3, 4, 4, 6, 6, 8, 9, 9, 1}));

    // High rates fold down to a base rate, keeping the factor: 100 gives 50, and 240M gives 60M.
    // For projects the same values come out as 24, 25 or 30 only.
    Values const further{34, 1, 2, 3, 4, 5, 1, 9, 4, 8, 9, 10, 9, 10, 48};
    EXPECT_EQ(column(getEquivalentPlaybackFrameRate, 34, 48), further);
    EXPECT_EQ(column(getEquivalentSequenceFrameRate, 34, 48), further);
    EXPECT_EQ(column(getEquivalentProjectFrameRate, 34, 48), (Values{1, 1, 1, 3, 4, 4, 1, 4, 4, 3, 4, 4, 4, 4, 1}));
}

TEST(FrameRate, ListsAreAppendedTo)
{
    // The vector starts with an entry that must survive, as the calls add to the end. Decimating
    // 30 adds its half and its third, values 14 and 24, while an already divided rate, none and an
    // unknown group add nothing.
    std::vector<FrameRate> rates{fps24};
    getDecimatedFrameRatesFor(fps30, rates);
    getDecimatedFrameRatesFor(fps24D2, rates);
    getDecimatedFrameRatesFor(none, rates);
    getFrameRates(fRates, rates);
    getFrameRates(FrameRateGroup{7}, rates);
    EXPECT_EQ(valuesOf(rates), (Values{1, 14, 24, 31, 32, 33, 34}));

    std::vector<FrameRate> all;
    std::vector<FrameRate> grouped;
    getAllFrameRates(all);
    for (FrameRateGroup const group : {baseRates, halvedRates, thirdRates, fRates, furtherRates})
        getFrameRates(group, grouped);
    EXPECT_EQ(all.size(), 47u);
    // The five groups joined in this order give the full list, so no rate is missing from them or
    // in two of them.
    EXPECT_EQ(all, grouped);

    // Group 0 contains none and no real rate.
    EXPECT_TRUE(isInFrameRateGroup(none, FrameRateGroup{0}));
    EXPECT_FALSE(isInFrameRateGroup(fps30M, FrameRateGroup{0}));
}

TEST(FrameRate, OffersRatesFromTheSlowest)
{
    EXPECT_EQ(valuesOf(getProjectFrameRates()), (Values{1, 3, 4, 6, 8, 9}));
    // The slow variant comes before its full rate, the reverse of the enumerator order, so these
    // lists cannot be made by counting upwards.
    EXPECT_EQ(valuesOf(getSequenceFrameRates()), (Values{2, 1, 3, 5, 4, 7, 6, 8, 10, 9}));
    EXPECT_EQ(valuesOf(getClipFrameRates()),
              (Values{36, 35, 37, 39, 38, 40, 2, 1, 3, 5, 4, 7, 6, 8, 10, 9, 41, 42, 43, 45, 44, 47, 46}));
}

TEST(FrameRate, IsMatchedToAMeasuredNumber)
{
    support::CapturedLog log;
    // The nearest rate wins, and a tie such as 24.5 goes to the lower one. 29.98 is closer to 30 /
    // 1.001 than to 30. At the ends a distance of about one frame is still accepted: 11 matches
    // 11.988 and 241 matches 240, but 10.9 and 241.5 match nothing.
    std::pair<double, FrameRate> const cases[] = {{11, fps12M},   {24.5, fps24}, {24.51, fps25}, {29.98, fps30M},
                                                  {29.99, fps30}, {241, fps240}, {10.9, none},   {241.5, none}};
    for (auto const& [measured, rate] : cases)
        EXPECT_EQ(getEquivalentQvFrameRate(measured), rate) << measured;
    // Only the two failed matches leave a line, with the number cut to two decimals.
    EXPECT_EQ(log.take(), "Failed to match frame rate: 10.90\nFailed to match frame rate: 241.50\n");
    EXPECT_EQ(getEquivalentQvFrameRate(NAN), none);
}

TEST(FrameRate, ACelRateIsChosenFromANumber)
{
    // A half goes down: 12.5 counts as 12, but 59.5 counts as 59, finds no rate and falls back to
    // fps24. So do 100, although a rate of that number exists, and NaN.
    std::pair<double, FrameRate> const cases[] = {{11.7, fps12}, {12.5, fps12}, {29.97, fps30}, {59.5, fps24},
                                                  {100, fps24},  {240, fps240}, {1e300, fps24}, {NAN, fps24}};
    for (auto const& [number, rate] : cases)
        EXPECT_EQ(getCelQVFrameRateFromFrameRateDouble(number), rate) << number;
}

TEST(FrameRate, IsGearedToTheEditRate)
{
    FrameRate const editRates[] = {fps24, fps25, fps48, fps48M, fps50, fps60, fps60M};
    // Each row follows the order of editRates. The factor is not always the plain quotient: fps240
    // gives 10 against fps24, but 8 against fps25 and fps48, and fps30M against fps48 gives 0.5.
    std::pair<FrameRate, std::vector<double>> const cases[] = {
        {fps30M, {1, 1, 0.5, 1, 0.5, 0.5, 1}}, {fps48M, {2, 2, 1, 2, 1, 1, 1}},  {fps90, {3, 3, 3, 3, 3, 3, 3}},
        {fps100, {4, 4, 2, 4, 2, 2, 2}},       {fps120M, {5, 4, 2, 4, 2, 2, 2}}, {fps240, {10, 8, 8, 8, 8, 4, 8}},
        {fps20, {1, 1, 1, 1, 1, 1, 1}}};
    for (auto const& [rate, expected] : cases) {
        std::vector<double> gearings;
        for (FrameRate const editRate : editRates)
            gearings.push_back(getEditResolutionFrameGearing(editRate, rate));
        EXPECT_EQ(gearings, expected) << static_cast<unsigned>(rate);
    }
}

TEST(FrameRate, GearsEveryRateAsTheOthersOfItsFamily)
{
    // The first of each family, and the rates standing for "any other", are pinned by the test above.
    using Families = std::vector<std::vector<FrameRate>>;
    Families const frameFamilies = {{fps30M, fps24, fps24M, fps25, fps30},
                                    {fps48M, fps48, fps50, fps60, fps60M},
                                    {fps90, fps80},
                                    {fps100},
                                    {fps120M, fps120},
                                    {fps240, fps240M}};
    // fps48M is missing on purpose: its column above equals that of fps25, which stands for all
    // other edit rates.
    Families const editFamilies = {{fps24}, {fps48}, {fps50}, {fps60}, {fps60M}};
    // Replaces a value by the first member of its family, or by the given rate if it belongs to
    // none. The front of each family must therefore be a rate whose gearing the table above pins.
    auto const standIn = [](unsigned value, Families const& families, FrameRate otherwise) {
        for (auto const& family : families) {
            if (std::ranges::find(family, FrameRate{value}) != family.end())
                return family.front();
        }
        return otherwise;
    };
    // Runs through all 49 * 49 pairs, including none and the invalid value, which must behave like
    // any other unlisted rate.
    for (unsigned edit = 0; edit <= kFirstInvalid; ++edit) {
        for (unsigned frame = 0; frame <= kFirstInvalid; ++frame) {
            EXPECT_EQ(
                getEditResolutionFrameGearing(FrameRate{edit}, FrameRate{frame}),
                getEditResolutionFrameGearing(standIn(edit, editFamilies, fps25), standIn(frame, frameFamilies, fps20)))
                << edit << " " << frame;
        }
    }
}

TEST(FrameRate, KnowsTheMediaThatRunSlowByTheFactor)
{
    Values codes;
    // The range starts below zero and runs past the highest expected code, 70, so a hit outside
    // the known ones would appear in the list. A hit at -1 would show as a huge unsigned number.
    for (int code = -1; code <= 100; ++code) {
        if (has1001Factor(MediumRollMedium{code}))
            codes.push_back(static_cast<unsigned>(code));
    }
    EXPECT_EQ(codes, (Values{16, 18, 22, 24, 27, 29, 31, 35, 37, 40, 42, 44, 46, 49, 55, 57, 59, 62, 68, 70}));
}

TEST(OutputGearing, UsesPulldownOnlyWhenMadeFromARate)
{
    EXPECT_TRUE(OutputGearing(fps25).getUsePulldown());

    // A gearing made without a rate has pulldown off, and setting the rate later does not turn it
    // on as the constructor does.
    OutputGearing gearing;
    gearing.setFrameRate(fps25);
    EXPECT_EQ(gearing.getFrameRate(), fps25);
    EXPECT_FALSE(gearing.getUsePulldown());
}
