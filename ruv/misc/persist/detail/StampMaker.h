#pragma once

#include "ruv/misc/persist/IdStamp.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <limits>

namespace Qv::detail {

/// Hands out stamps that never repeat, whatever the clock does. Thread-safe.
class RUV_TEST_EXPORT StampMaker {
public:
    /// Gives the Unix time in seconds.
    using Clock = std::int64_t (*)();

    StampMaker(unsigned machineNum, Clock clock) : machineNum_(machineNum), clock_(clock) {}

    [[nodiscard]] IdStamp next();

private:
    std::int64_t now() const { return clock_() - IdStamp::kEpoch; }
    std::int64_t waitForUnusedSecond() const;
    void startSecond(std::int64_t second);

    unsigned const machineNum_;
    Clock const clock_;
    CriticalSection lock_{"stamp maker"};
    std::int64_t second_ = std::numeric_limits<std::int64_t>::min();  // Never goes back.
    std::uint32_t tickWord_ = 0;
};

}  // namespace Qv::detail
