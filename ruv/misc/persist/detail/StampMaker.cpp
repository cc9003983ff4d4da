#include "ruv/misc/persist/detail/StampMaker.h"

#include <algorithm>

namespace Qv::detail {

IdStamp StampMaker::next()
{
    constexpr std::uint32_t kMagicTypeMask = ~0u << IdStamp::kMagicTypeShift;

    ScopedLock const held(lock_);
    std::uint32_t const count = (tickWord_ & IdStamp::kTickCountMask) + 1;
    if (std::int64_t const second = now(); second > second_)
        startSecond(second);
    else if (count <= IdStamp::kTickCountMask)
        tickWord_ = (tickWord_ & kMagicTypeMask) | count;
    else
        startSecond(waitForUnusedSecond());
    return {machineNum_, static_cast<unsigned>(second_), tickWord_};
}

// A clock that has been set back may need hours to catch up, so then the next second is taken early.
std::int64_t StampMaker::waitForUnusedSecond() const
{
    std::int64_t second = now();
    while (second == second_)
        second = now();
    return std::max(second, second_ + 1);
}

void StampMaker::startSecond(std::int64_t second)
{
    second_ = second;
    tickWord_ = 0;
}

}  // namespace Qv::detail
