#include "ruv/misc/core/ExceptionCount.h"

#include <atomic>

namespace {
constinit std::atomic<int> exceptionCount = 0;
}

int exceptionInProgress() noexcept
{
    return exceptionCount;
}

int countException() noexcept
{
    return exceptionCount++;
}
