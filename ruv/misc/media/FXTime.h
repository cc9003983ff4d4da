#pragma once

#include "ruv/misc/core/NumRange.h"
#include "ruv/platform/base/Export.h"

// Between the seconds of an edit and the position inside an effect's region. A region excludes its end.

namespace Qv {

/// 0 at the start of the region, and 1 two microseconds before its end.
using FXTime = double;

/// `clamp` holds the result to 0 to 1, give or take 1e-9.
[[nodiscard]] RUV_EXPORT FXTime EditTimeToFXTime(double editTime, NumRange<double, Ordered> const& region, bool clamp);

[[nodiscard]] RUV_EXPORT double FXTimeToEditTime(FXTime position, NumRange<double, Ordered> const& region);

/// Takes both the start and the end a microsecond early, so that a time that was rounded down counts as it should.
[[nodiscard]] RUV_EXPORT bool timeIsConsideredToBeInRegion(double editTime, NumRange<double, Ordered> const& region);

[[nodiscard]] constexpr double getFXUpdateQuanta(double quantum, bool doubled) noexcept
{
    return doubled ? 2 * quantum : quantum;
}

}  // namespace Qv
