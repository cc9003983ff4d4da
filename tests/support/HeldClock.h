#pragma once

#include "tests/support/ForwardingThreads.h"

#include <atomic>
#include <cmath>

namespace support {

/// While it lives, `msecsNow()` moves only by `advance`. Sleeps and time-outs still take real time.
class HeldClock final : public ForwardingThreads {
public:
    void advance(double milliseconds) { now_ += milliseconds; }
    double msecsNow() override { return now_; }

private:
    std::atomic<double> now_ = std::floor(ForwardingThreads::msecsNow());  // Whole, so that differences are exact.
};

}  // namespace support
