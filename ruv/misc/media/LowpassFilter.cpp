/*
 * Filters a signal one sample at a time through one to three biquads in a row, each fed with the
 * output of the one before. `Tune` computes the coefficients and the constructor calls it, so a
 * new filter is ready for use. The samples so far live on in each section's `s1` and `s2`, which
 * `Tune` leaves alone and `ResetState` clears.
 */
#include "ruv/misc/media/LowpassFilter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace {

struct SectionFactors {
    double frequency;
    double quality;
};

/// A row for each number of sections.
constexpr SectionFactors kFactors[3][3] = {
    {{1.0, 1.0}},
    {{1.127, 0.904}, {1.264, 1.396}},
    {{1.263, 0.883}, {1.33, 1.058}, {1.499, 1.772}},
};

// The constructor clamps before it calls this, so 5 becomes 6, while 7 is held to 6 and stays
// there.
int roundUpToEven(int number)
{
    return number + number % 2;
}

/// Smith's method, which scales by the larger part of the divisor instead of squaring it.
cx divide(cx n, cx d)
{
    if (std::abs(d.re) >= std::abs(d.im)) {
        double const ratio = d.im / d.re;
        double const scale = d.re + ratio * d.im;
        return {(n.re + ratio * n.im) / scale, (n.im - ratio * n.re) / scale};
    }
    double const ratio = d.re / d.im;
    double const scale = d.im + ratio * d.re;
    return {(ratio * n.re + n.im) / scale, (ratio * n.im - n.re) / scale};
}

}  // namespace

LowpassFilter::LowpassFilter(int order, double cutoff, double qualityScale)
    : order_(roundUpToEven(std::clamp(order, kSectionOrder, kMaxSections * kSectionOrder))), initialCutoff_(cutoff),
      initialQualityScale_(qualityScale)
{
    Tune(cutoff, qualityScale);
}

void LowpassFilter::Tune(double cutoff, double qualityScale)
{
    auto const sections = sectionsInUse();
    auto const& factors = kFactors[sections.size() - 1];
    // The cutoff becomes radians per sample. The largest frequency factor, 1.499, would reach π at
    // a cutoff of about 0.3336, hence the limit of a third.
    for (std::size_t i = 0; i < sections.size(); ++i)
        sections[i].tune(2 * std::numbers::pi * cutoff * factors[i].frequency, qualityScale * factors[i].quality);
}

double LowpassFilter::ProcessOneSample(double sample)
{
    for (Section& section : sectionsInUse())
        sample = section.process(sample);
    return sample;
}

void LowpassFilter::ResetState()
{
    for (Section& section : sections_)
        section.s1 = section.s2 = 0;
}

std::span<LowpassFilter::Section> LowpassFilter::sectionsInUse()
{
    return std::span(sections_).first(static_cast<std::size_t>(order_ / kSectionOrder));
}

void LowpassFilter::Section::tune(double angularFrequency, double quality)
{
    double const sine = std::sin(angularFrequency);
    double const alpha = (sine - 2 * quality) / (sine + 2 * quality);
    a1 = (alpha - 1) * std::cos(angularFrequency);
    a2 = -alpha;
    // The three b's add up to 4 * `b0`, which equals 1 + `a1` + `a2`, so a constant signal passes
    // with a gain of 1.
    b0 = b2 = (a1 + 1 + a2) / 4;
    b1 = 2 * b0;
}

double LowpassFilter::Section::process(double x)
{
    double const y = b0 * x + s1;
    // Needs the old `s2`, so it must come before the next line overwrites it.
    s1 = b1 * x - a1 * y + s2;
    s2 = b2 * x - a2 * y;
    return y;
}

cx cbilinear(cx z)
{
    return divide({1 + z.re, z.im}, {1 - z.re, -z.im});
}
