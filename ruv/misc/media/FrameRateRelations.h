#pragma once

#include "ruv/misc/media/FrameRate.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <utility>
#include <vector>

// The arithmetic of frame rates, and how they belong together. Usable on any thread. Only the lists allocate.

/// The medium of a roll. Its codes are the application's to define.
enum class MediumRollMedium : std::int32_t {};

namespace Qv {

namespace FrameRateGroups {

/// Each is an unbroken run of rate values. Any other group holds just `FrameRate::none`.
enum FrameRateGroup : std::uint32_t {
    baseRates = 1,
    dividedRates = 2,  ///< Both of the next two.
    halvedRates = 3,
    thirdRates = 4,
    fRates = 5,
    furtherRates = 6,
};

}  // namespace FrameRateGroups

// Numbers. `none` counts as 24 frames a second.

/// How many frames the timecode counts in a second: 30 at 29.97, 12 at 12.5, and 24 at every divided or "F" rate.
[[nodiscard]] RUV_EXPORT std::uint8_t getTicksPerSecond(FrameRate rate);

/// A divided rate has no 1001 factor: `fps24MD2` gives exactly 12.
[[nodiscard]] RUV_EXPORT double getFramesPerSecond(FrameRate rate);

/// In seconds. Every divided rate gives 1/24, which is not the inverse of its frames per second.
[[nodiscard]] RUV_EXPORT double getFrameDuration(FrameRate rate);

[[nodiscard]] inline double getCelResolution(FrameRate rate)
{
    return getFrameDuration(rate);
}

/// The whole number of frames at `frameRate`, or the half, that go to one frame of an edit at `editRate`.
[[nodiscard]] RUV_EXPORT double getEditResolutionFrameGearing(FrameRate editRate, FrameRate frameRate);

/// The clip rate nearest to a measured number, the lower one on a tie. Outside 11 to 241 it logs, and gives `none`.
[[nodiscard]] RUV_EXPORT FrameRate getEquivalentQvFrameRate(double framesPerSecond);

// The factor 1000/1001

/// True for the "M" rates that aren't divided.
[[nodiscard]] RUV_EXPORT bool has1001Factor(FrameRate rate);
[[nodiscard]] RUV_EXPORT bool has1001Factor(MediumRollMedium medium);

[[nodiscard]] inline bool canUseDropFrameTimeCode(FrameRate rate)
{
    return has1001Factor(rate);
}

/// The same rate with the factor. `none` when there is no such rate, or when this one has the factor already.
[[nodiscard]] RUV_EXPORT FrameRate get1001Variant(FrameRate rate);
[[nodiscard]] RUV_EXPORT bool has1001Variant(FrameRate rate);

// Families

/// 30 and 60, with or without the factor.
[[nodiscard]] RUV_EXPORT bool isAssociatedWith30FrameLabel(FrameRate rate);

/// 15, 30, 60, 120 and 240, with or without the factor.
[[nodiscard]] RUV_EXPORT bool isInNTSCSet(FrameRate rate);

/// 12.5, 25, 50 and 100.
[[nodiscard]] RUV_EXPORT bool isInPALSet(FrameRate rate);

/// The first and the last rate of the group.
[[nodiscard]] RUV_EXPORT std::pair<FrameRate, FrameRate>
getFrameRateGroupExtents(FrameRateGroups::FrameRateGroup group);
[[nodiscard]] RUV_EXPORT bool isInFrameRateGroup(FrameRate rate, FrameRateGroups::FrameRateGroup group);

/// The base rate of which this is the half or the third. Any other value comes back unchanged.
[[nodiscard]] RUV_EXPORT FrameRate getNonDecimatedFrameRate(FrameRate rate);

// The rate that stands in for another. The divided rates, the "F" rates, `none` and invalid values stand for
// themselves, except in a project, where they all give `fps24`.
[[nodiscard]] RUV_EXPORT FrameRate getEquivalentPlaybackFrameRate(FrameRate rate);
[[nodiscard]] RUV_EXPORT FrameRate getEquivalentSequenceFrameRate(FrameRate rate);
[[nodiscard]] RUV_EXPORT FrameRate getEquivalentProjectFrameRate(FrameRate rate);

// Lists. These three append, by ascending value.

RUV_EXPORT void getAllFrameRates(std::vector<FrameRate>& rates);

/// Appends nothing for an unknown group.
RUV_EXPORT void getFrameRates(FrameRateGroups::FrameRateGroup group, std::vector<FrameRate>& rates);

/// Appends the half and the third of a base rate, and nothing for any other.
RUV_EXPORT void getDecimatedFrameRatesFor(FrameRate rate, std::vector<FrameRate>& rates);

// The rates on offer, from the slowest to the fastest. The references stay valid until the process ends.
[[nodiscard]] RUV_EXPORT std::vector<FrameRate> getProjectFrameRates();
[[nodiscard]] RUV_EXPORT std::vector<FrameRate> const& getClipFrameRates();
[[nodiscard]] RUV_EXPORT std::vector<FrameRate> const& getSequenceFrameRates();

}  // namespace Qv
