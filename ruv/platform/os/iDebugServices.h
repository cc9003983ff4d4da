#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

#include <string_view>

/// Where diagnostics go and come from: `OS().debug()`. Thread-safe.
class RUV_EXPORT iDebugServices : public iVirtual {
public:
    /// The calling thread's stack, innermost frame first, one line of text for each. May be empty.
    [[nodiscard]] virtual StdVector<WispenString<char>> callStack() = 0;

    /// Writes UTF-8 text to the log, which is stdio's `stdout`, buffered as that is.
    virtual void writeToLog(std::string_view text) = 0;

    /// Writes UTF-8 text to the debug console, which is stdio's `stderr`.
    virtual void writeToConsole(std::string_view text) = 0;

    /// Describes the calling thread's latest failed system call.
    [[nodiscard]] virtual WispenString<char> lastErrorText() = 0;
};
