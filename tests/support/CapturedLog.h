#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iDebugServices.h"

#include <string>

namespace support {

/// Collects, for as long as it lives, what any thread writes to the log or the debug console.
///
///     support::CapturedLog log;
///     table.open(missingFile);
///     EXPECT_EQ(log.take(), "failed to open file\n");
///
/// `Log` only counts a line that equals the one before, even one from before the capture or the last `take`.
class CapturedLog final : public iDebugServices {
public:
    CapturedLog();
    ~CapturedLog() override;

    /// All that was logged since the last `take`.
    std::string text() const;

    /// Gives `text()` and forgets it.
    std::string take();

    /// All that went to the debug console.
    std::string console() const;

    StdVector<WispenString<char>> callStack() override { return real_.callStack(); }
    WispenString<char> lastErrorText() override { return real_.lastErrorText(); }
    void writeToLog(std::string_view text) override;
    void writeToConsole(std::string_view text) override;

private:
    mutable CriticalSection lock_;  // Unlike std::mutex, it tells the thread sanitizer when it is gone.
    std::string log_;
    std::string console_;
    iDebugServices& real_ = OS().debug();
    iDebugServices* previous_;
};

}  // namespace support
