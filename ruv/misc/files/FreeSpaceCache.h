#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <map>

/// Remembers the free bytes of each volume as they were at the first question about it. Later changes are never seen:
/// for a fresh figure, ask the `iDiskDrive`.
///
/// Any thread may call. While one volume is being measured, all other callers wait.
class RUV_EXPORT FreeSpaceCache {
public:
    /// 0 when no volume holds the path.
    [[nodiscard]] std::int64_t getFreeSpace(WispenString<wchar_t> const& path) const;

private:
    mutable CriticalSection lock_;
    mutable std::map<WispenString<char>, std::int64_t> bytesByVolume_;
};

/// Asks the process's own `FreeSpaceCache`.
[[nodiscard]] RUV_EXPORT std::int64_t getFreeSpace(WispenString<wchar_t> const& path);
