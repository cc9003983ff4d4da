#pragma once

#include "ruv/platform/base/Export.h"

/// A switch whose `disable` calls nest: it is on again after as many `enable` calls. One thread at a time.
class RUV_EXPORT EnableDisable {
public:
    void disable() noexcept { ++disableCount_; }

    /// Does nothing while enabled.
    void enable() noexcept
    {
        if (!enabled())
            --disableCount_;
    }

    bool enabled() const noexcept { return disableCount_ <= 0; }

private:
    int disableCount_ = 0;
};
