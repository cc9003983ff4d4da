#pragma once

#include "ruv/platform/os/iCriticalSection.h"
#include "ruv/platform/os/iMutex.h"
#include "ruv/platform/os/iSemaphore.h"

/// The locks that the native thread manager hands out, each for any threads. Never null.
namespace Qv::Platform {

[[nodiscard]] Ptr<iCriticalSection> makeCriticalSection();
[[nodiscard]] Ptr<iMutex> makeMutex();
[[nodiscard]] Ptr<iSemaphore> makeSemaphore(std::uint32_t initialCount, std::uint32_t maximum);

}  // namespace Qv::Platform
