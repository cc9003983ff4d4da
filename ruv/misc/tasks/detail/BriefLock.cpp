#include "ruv/misc/tasks/detail/BriefLock.h"

namespace Qv::detail {
namespace {

constexpr unsigned kLooksBeforeBlocking = 64;
constexpr unsigned kPausesPerLookBeforeBlocking = 4;
constexpr unsigned kLooksWhenGivingWay = 2;
constexpr unsigned kPausesPerLookWhenGivingWay = 4096;  // Some tens of microseconds.

void relaxProcessor() noexcept
{
#if defined(__x86_64__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

void BriefLock::enter() noexcept
{
    spinWhileTaken(kLooksBeforeBlocking, kPausesPerLookBeforeBlocking);
    section_.enter();
}

void BriefLock::giveWay() const noexcept
{
    spinWhileTaken(kLooksWhenGivingWay, kPausesPerLookWhenGivingWay);
}

void BriefLock::spinWhileTaken(unsigned looks, unsigned pausesPerLook) const noexcept
{
    for (unsigned look = 0; look < looks; ++look) {
        ThreadId const holder = section_.owner();
        if (holder == CriticalSection::kNoOwner || holder == currentThreadId())
            return;
        for (unsigned pause = 0; pause < pausesPerLook; ++pause)
            relaxProcessor();
    }
}

}  // namespace Qv::detail
