#include "ruv/platform/base/PooledObjectDebug.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iDebugServices.h"

#include <array>
#include <cstdio>

namespace Qv::PooledObjectDebug {

LoggingTraitsBase::LoggingTraitsBase(char const* typeName) : typeName_(typeName) {}

LoggingTraitsBase::~LoggingTraitsBase() = default;

void LoggingTraitsBase::trace(char const* step, void const* object, unsigned long count) const
{
    if (!logging_)
        return;
    std::array<char, 80> details;
    std::snprintf(details.data(), details.size(), ": %s, block %p, %lu free\n", step, object, count);
    OS().debug().writeToConsole((typeName_ + details.data()).view());
}

}  // namespace Qv::PooledObjectDebug
