/*
 * Maps edit times linearly to effect positions and back, taking a point just inside the region's
 * excluded end as position 1.
 */
#include "ruv/misc/media/FXTime.h"

namespace Qv {
namespace {

constexpr double kEndMargin = 2e-6;
constexpr double kTimeTolerance = 1e-6;
constexpr double kPositionTolerance = 1e-9;

double lastTimeOf(NumRange<double, Ordered> const& region)
{
    return region.end - kEndMargin;
}

}  // namespace

FXTime EditTimeToFXTime(double editTime, NumRange<double, Ordered> const& region, bool clamp)
{
    FXTime const position = (editTime - region.start) / (lastTimeOf(region) - region.start);
    if (clamp && position < -kPositionTolerance)
        return 0.0;
    // Without clamp this holds only in a region shorter than kEndMargin: the divisor is then
    // negative, and a time before the last time comes out above 1.
    if ((clamp || editTime < lastTimeOf(region)) && position > 1 + kPositionTolerance)
        return 1.0;
    return position;
}

double FXTimeToEditTime(FXTime position, NumRange<double, Ordered> const& region)
{
    return region.start + position * (lastTimeOf(region) - region.start);
}

bool timeIsConsideredToBeInRegion(double editTime, NumRange<double, Ordered> const& region)
{
    return editTime >= region.start - kTimeTolerance && editTime < region.end - kTimeTolerance;
}

}  // namespace Qv
