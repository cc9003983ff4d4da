/*
 * Answers how frame rates are counted, matched and grouped. Numbers and equivalents come from the
 * facts table behind `factsOf`, while groups, divided rates and 1001 variants are found by
 * arithmetic on the enum's values. The numbering of `FrameRate` is therefore part of the logic:
 * inserting or reordering rates can break the ranges and steps used here. The two lists returned
 * by reference are built on first use and then shared.
 */
#include "ruv/misc/media/FrameRateRelations.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/media/detail/FrameRateTable.h"
#include "ruv/platform/base/NoDestructor.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace Qv {

using namespace detail;
using namespace FrameRateGroups;

namespace {

/// Always divide by this: multiplying by 1000/1001 can differ in the last bit.
constexpr double k1001Stretch = 1.001;

// How far a divided rate's value lies above that of its base rate.
constexpr int kStepsToHalf = static_cast<int>(fps24D2) - static_cast<int>(fps24);
// The steps are 10 and 20. They hold for every base rate because the three runs list their rates
// in the same order: `fps50` is 8, `fps50D2` is 18 and `fps50D3` is 28.
constexpr int kStepsToThird = static_cast<int>(fps24D3) - static_cast<int>(fps24);

// Sorted by speed, not by enum value, because `getEquivalentQvFrameRate` compares against the
// midpoints of neighbours. A new rate must go in at its place by speed.
constexpr std::array kClipRates = {fps12M, fps12,  fps12_5, fps15M,  fps15,  fps20,   fps24M, fps24,
                                   fps25,  fps30M, fps30,   fps48M,  fps48,  fps50,   fps60M, fps60,
                                   fps80,  fps90,  fps100,  fps120M, fps120, fps240M, fps240};

constexpr std::array kSequenceRates = {fps24M, fps24, fps25, fps30M, fps30, fps48M, fps48, fps50, fps60M, fps60};

template <class T>
bool isOneOf(T value, std::initializer_list<T> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The edit rates whose gearing differs, by column. Every other edit rate takes the last one.
constexpr std::array kGearedEditRates = {fps24, fps48, fps50, fps60, fps60M};

std::size_t editColumn(FrameRate editRate)
{
    // For an edit rate that isn't listed, `find` gives the end, so the index is 5, the "other"
    // column.
    return static_cast<std::size_t>(std::ranges::find(kGearedEditRates, editRate) - kGearedEditRates.begin());
}

/// The frames at `frameRate` that go to one edit frame. Any frame rate without a row gives 1 at every edit rate.
struct Gearing {
    FrameRate frameRate;
    std::array<double, kGearedEditRates.size() + 1> byEdit;
};

// clang-format off
constexpr std::array kGearings = {
    //     edit rate: 24   48    50    60    60M   other
    Gearing{fps24,   {1,   0.5,  0.5,  0.5,  1,    1}},
    Gearing{fps24M,  {1,   0.5,  0.5,  0.5,  1,    1}},
    Gearing{fps25,   {1,   0.5,  0.5,  0.5,  1,    1}},
    Gearing{fps30,   {1,   0.5,  0.5,  0.5,  1,    1}},
    Gearing{fps30M,  {1,   0.5,  0.5,  0.5,  1,    1}},
    Gearing{fps48,   {2,   1,    1,    1,    1,    2}},
    Gearing{fps48M,  {2,   1,    1,    1,    1,    2}},
    Gearing{fps50,   {2,   1,    1,    1,    1,    2}},
    Gearing{fps60,   {2,   1,    1,    1,    1,    2}},
    Gearing{fps60M,  {2,   1,    1,    1,    1,    2}},
    Gearing{fps80,   {3,   3,    3,    3,    3,    3}},
    Gearing{fps90,   {3,   3,    3,    3,    3,    3}},
    Gearing{fps100,  {4,   2,    2,    2,    2,    4}},
    Gearing{fps120,  {5,   2,    2,    2,    2,    4}},
    Gearing{fps120M, {5,   2,    2,    2,    2,    4}},
    Gearing{fps240,  {10,  8,    8,    4,    8,    8}},
    Gearing{fps240M, {10,  8,    8,    4,    8,    8}},
};
// clang-format on

// Codes of `MediumRollMedium`: the application defines them, but which of them run 1000/1001 slow is fixed.
constexpr std::array kMediaWith1001Factor = {16, 18, 22, 24, 27, 29, 31, 35, 37, 40,
                                             42, 44, 46, 49, 55, 57, 59, 62, 68, 70};

void appendRun(FrameRate first, FrameRate last, std::vector<FrameRate>& rates)
{
    for (FrameRate rate = first; rate <= last; rate = advanced(rate, 1))
        rates.push_back(rate);
}

}  // namespace

std::uint8_t getTicksPerSecond(FrameRate rate)
{
    return factsOf(rate).ticksPerSecond;
}

double getFramesPerSecond(FrameRate rate)
{
    // The ticks are whole numbers and count 12 for this rate, so its speed can't come from them.
    if (rate == fps12_5)
        return kTwelveAndAHalf;

    FrameRateFacts const& facts = factsOf(rate);
    if (facts.has1001Factor)
        return facts.ticksPerSecond / k1001Stretch;
    if (!isInFrameRateGroup(rate, dividedRates))
        return facts.ticksPerSecond;
    // A divided rate's own ticks are 24, so its speed comes from those of its base: `fps30D3`
    // gives 30 / 3 = 10.
    return factsOf(facts.base).ticksPerSecond / (isInFrameRateGroup(rate, halvedRates) ? 2.0 : 3.0);
}

double getFrameDuration(FrameRate rate)
{
    if (rate == fps12_5)
        return 1 / kTwelveAndAHalf;
    // Built from the ticks, not from `getFramesPerSecond`: `fps30M` lasts 1.001 / 30, about
    // 0.03337 seconds.
    return (has1001Factor(rate) ? k1001Stretch : 1.0) / getTicksPerSecond(rate);
}

double getEditResolutionFrameGearing(FrameRate editRate, FrameRate frameRate)
{
    auto const row = std::ranges::find(kGearings, frameRate, &Gearing::frameRate);
    // For `fps240`, an edit at `fps60` gives 4, while one at `fps30`, which has no column of its
    // own, gives 8.
    return row == kGearings.end() ? 1.0 : row->byEdit[editColumn(editRate)];
}

FrameRate getEquivalentQvFrameRate(double framesPerSecond)
{
    constexpr double kSlowest = 11.0;
    constexpr double kFastest = 241.0;

    // The test is negated so that NaN, which fails both comparisons, is rejected too.
    if (!(framesPerSecond >= kSlowest && framesPerSecond <= kFastest)) {
        LogBoth("Failed to match frame rate: %.2f\n", framesPerSecond);
        return none;
    }
    for (std::size_t i = 0; i + 1 < kClipRates.size(); ++i) {
        // `fps24M` is about 23.976, so its midpoint with `fps24` is about 23.988: 23.98 gives
        // `fps24M` and 23.99 gives `fps24`. The first midpoint that isn't exceeded decides, which
        // needs the ascending order.
        double const midpoint = (getFramesPerSecond(kClipRates[i]) + getFramesPerSecond(kClipRates[i + 1])) / 2;
        if (framesPerSecond <= midpoint)
            return kClipRates[i];
    }
    return kClipRates.back();
}

bool has1001Factor(FrameRate rate)
{
    return factsOf(rate).has1001Factor;
}

bool has1001Factor(MediumRollMedium medium)
{
    return std::ranges::find(kMediaWith1001Factor, static_cast<std::int32_t>(medium)) != kMediaWith1001Factor.end();
}

FrameRate get1001Variant(FrameRate rate)
{
    // Relies on each undivided "M" rate directly following its plain rate: `fps24` is 1 and
    // `fps24M` is 2. After `fps24M` comes `fps25`, which has no factor, so the answer there is
    // `none`.
    FrameRate const next = advanced(rate, 1);
    return has1001Factor(next) ? next : none;
}

bool has1001Variant(FrameRate rate)
{
    return get1001Variant(rate) != none;
}

bool isAssociatedWith30FrameLabel(FrameRate rate)
{
    return isOneOf(rate, {fps30, fps30M, fps60, fps60M});
}

bool isInNTSCSet(FrameRate rate)
{
    return isOneOf(rate, {fps15, fps15M, fps30, fps30M, fps60, fps60M, fps120, fps120M, fps240, fps240M});
}

bool isInPALSet(FrameRate rate)
{
    return isOneOf(rate, {fps12_5, fps25, fps50, fps100});
}

std::pair<FrameRate, FrameRate> getFrameRateGroupExtents(FrameRateGroup group)
{
    switch (group) {
    case baseRates:
        return {fps24, fps60M};
    case dividedRates:
        return {fps24D2, fps60MD3};
    case halvedRates:
        return {fps24D2, fps60MD2};
    case thirdRates:
        return {fps24D3, fps60MD3};
    case fRates:
        return {fps24F, fps48F};
    case furtherRates:
        return {fps12, fps240M};
    default:
        // With this pair, `isInFrameRateGroup` is true for `none` alone, and `getFrameRates`
        // recognises an unknown group by it and appends nothing.
        return {none, none};
    }
}

bool isInFrameRateGroup(FrameRate rate, FrameRateGroup group)
{
    auto const [first, last] = getFrameRateGroupExtents(group);
    return first <= rate && rate <= last;
}

FrameRate getNonDecimatedFrameRate(FrameRate rate)
{
    // Only the division is undone and an "M" stays: `fps30MD2` is 15, and 15 - 10 gives `fps30M`.
    // `getBaseFrameRate` would drop the "M" as well.
    if (isInFrameRateGroup(rate, halvedRates))
        return advanced(rate, -kStepsToHalf);
    return isInFrameRateGroup(rate, thirdRates) ? advanced(rate, -kStepsToThird) : rate;
}

FrameRate getEquivalentPlaybackFrameRate(FrameRate rate)
{
    return relatedRate(rate, &FrameRateFacts::playback);
}

FrameRate getEquivalentSequenceFrameRate(FrameRate rate)
{
    return relatedRate(rate, &FrameRateFacts::sequence);
}

FrameRate getEquivalentProjectFrameRate(FrameRate rate)
{
    return factsOf(rate).project;
}

void getAllFrameRates(std::vector<FrameRate>& rates)
{
    appendRun(kFirstFrameRate, kLastFrameRate, rates);
}

void getFrameRates(FrameRateGroup group, std::vector<FrameRate>& rates)
{
    auto const [first, last] = getFrameRateGroupExtents(group);
    if (first != none)
        appendRun(first, last, rates);
}

void getDecimatedFrameRatesFor(FrameRate rate, std::vector<FrameRate>& rates)
{
    if (isInFrameRateGroup(rate, baseRates))
        rates.insert(rates.end(), {advanced(rate, kStepsToHalf), advanced(rate, kStepsToThird)});
}

std::vector<FrameRate> getProjectFrameRates()
{
    return {fps24, fps25, fps30, fps48, fps50, fps60};
}

std::vector<FrameRate> const& getClipFrameRates()
{
    // The language makes the first call build the list exactly once, even with several threads.
    // `NoDestructor` keeps it alive during shutdown, so references handed out earlier stay valid.
    static NoDestructor<std::vector<FrameRate>> const rates(kClipRates.begin(), kClipRates.end());
    return *rates;
}

std::vector<FrameRate> const& getSequenceFrameRates()
{
    static NoDestructor<std::vector<FrameRate>> const rates(kSequenceRates.begin(), kSequenceRates.end());
    return *rates;
}

}  // namespace Qv
