#pragma once

#include "ruv/platform/base/Export.h"

#include <array>
#include <span>

/// A low-pass filter of order 2, 4 or 6: a cascade of biquads, with a gain of 1 for a constant signal.
///
/// A cutoff is a fraction of the sample rate, and a quality scale multiplies each section's quality. Neither is
/// checked: the filter is stable for a positive scale and a positive cutoff below a third. One thread at a time.
class RUV_EXPORT LowpassFilter {
public:
    /// An odd order is raised by one, and any order is held to 2 to 6.
    LowpassFilter(int order, double cutoff, double qualityScale);

    /// Keeps the state, so it can be called in mid-signal.
    void Tune(double cutoff, double qualityScale);

    double ProcessOneSample(double sample);

    /// Forgets the samples so far.
    void ResetState();

    int order() const { return order_; }

    /// What the constructor was given, whatever `Tune` has been given since.
    double initialCutoff() const { return initialCutoff_; }
    double initialQualityScale() const { return initialQualityScale_; }

private:
    static constexpr int kSectionOrder = 2;
    static constexpr int kMaxSections = 3;

    /// A biquad in transposed direct form II, whose denominator is 1 + a1/z + a2/z².
    struct Section {
        void tune(double angularFrequency, double quality);
        double process(double x);

        double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        double s1 = 0, s2 = 0;
    };

    std::span<Section> sectionsInUse();

    int order_;
    double initialCutoff_;
    double initialQualityScale_;
    std::array<Section, kMaxSections> sections_;
};

/// A complex number.
struct RUV_EXPORT cx {
    double re = 0;
    double im = 0;
};

/// The bilinear map (1 + z) / (1 - z). Doesn't overflow on the way. Both parts are NaN for 1.
[[nodiscard]] RUV_EXPORT cx cbilinear(cx z);
