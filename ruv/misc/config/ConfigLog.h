#pragma once

#include "ruv/misc/files/TextFile.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/Shutdown.h"

/// The record of the defaults that this run didn't use. Kept in memory, and written to "config.log" in the logs folder
/// among the `Shutdown` callbacks; a run that never asks for the instance writes no file. Any thread may call.
class RUV_EXPORT ConfigLog {
public:
    static constexpr int kShutdownOrder = 801;
    static constexpr unsigned kMaxLineLength = 255;

    /// Never destroyed.
    static ConfigLog& instance();

    /// Adds a printf-style line, cut to `kMaxLineLength`.
    [[gnu::format(printf, 2, 3)]] void log(char const* format, ...);

    /// While the result lives, no other thread's line comes between this thread's.
    ScopedLock<CriticalSection> keepLinesTogether() { return ScopedLock(lock_); }

    /// Closes the record and writes it in place of an older file. A failure isn't reported.
    void shutdown(Shutdown::eExitType);

private:
    friend class NoDestructor<ConfigLog>;

    ConfigLog();

    CriticalSection lock_{"ConfigLog"};
    TextFile lines_ RUV_GUARDED_BY(lock_);
};
