#pragma once

#include "ruv/misc/media/FrameRate.h"
#include "ruv/platform/base/Export.h"

namespace Qv {

/// The rate of an output, and whether pulldown is used to reach it. A plain value.
class RUV_EXPORT OutputGearing {
public:
    /// No rate and no pulldown.
    constexpr OutputGearing() noexcept = default;

    /// With pulldown.
    constexpr explicit OutputGearing(FrameRate rate) noexcept : frameRate_(rate), usePulldown_(true) {}

    constexpr FrameRate getFrameRate() const noexcept { return frameRate_; }
    constexpr void setFrameRate(FrameRate rate) noexcept { frameRate_ = rate; }

    constexpr bool getUsePulldown() const noexcept { return usePulldown_; }
    constexpr void setUsePulldown(bool use) noexcept { usePulldown_ = use; }

private:
    FrameRate frameRate_ = FrameRate::none;
    bool usePulldown_ = false;
};

}  // namespace Qv
