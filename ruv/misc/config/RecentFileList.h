#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"

#include <cstddef>
#include <deque>

/// The last nine file names that were handed out, so that none is handed out again before its file has been made.
///
/// Names are compared exactly, as text. Any thread may call.
class RUV_EXPORT RecentFileList {
public:
    /// The process's list. Never destroyed.
    static RecentFileList& instance();

    /// Whether the name is listed or exists on disk. When it is neither, it is recorded, and the oldest may be dropped.
    [[nodiscard]] bool alreadyUsed(WispenString<wchar_t> const& name);

    /// The same question, but records nothing.
    [[nodiscard]] bool isListedOrExists(WispenString<wchar_t> const& name) const;

    void remove(WispenString<wchar_t> const& name);

    /// Hold this across several calls to keep other threads from coming between them.
    CriticalSection& lock() const noexcept RUV_RETURN_CAPABILITY(lock_) { return lock_; }

private:
    static constexpr std::size_t kMaxNames = 9;

    std::deque<WispenString<wchar_t>> names_ RUV_GUARDED_BY(lock_);  // Oldest first.
    mutable CriticalSection lock_{"RecentFileList"};
};
