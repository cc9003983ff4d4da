#pragma once

// The machine's drives and servers, as the file service knows them now. Any thread may call.

#include "ruv/misc/core/Ptr.h"
#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iDiskDrive.h"

#include <cstdint>
#include <vector>

/// Bits for the `types` of the functions below. Drives are listed in the order of their bits.
enum eDriveTypeBit : unsigned {
    /// Followed by the optical ones.
    kRemovableDrives = 1,
    kFixedDrives = 2,
    kNetworkDrives = 4,
    /// Selects nothing: no type of drive counts as playable.
    kPlayableDrives = 8,
    /// Counts only in a list of names.
    kNetworkServers = 32,
};

/// Both append the drives of those types.
RUV_EXPORT void addDrives(std::vector<Qv::Ptr<iDiskDrive>>& drives, unsigned types);
RUV_EXPORT void buildDriveList(unsigned types, std::vector<Qv::Ptr<iDiskDrive>>& drives);

/// Appends the drives' root names, and then the servers' names. The flag has no effect.
RUV_EXPORT void buildDriveList(unsigned types, std::vector<WispenString<wchar_t>>& names, bool = false);
RUV_EXPORT void buildDriveList(unsigned types, StdVector<WispenString<wchar_t>>& names, bool = false);

RUV_EXPORT void addServers(std::vector<WispenString<wchar_t>>& names);
RUV_EXPORT void addServers(StdVector<WispenString<wchar_t>>& names);

[[nodiscard]] RUV_EXPORT std::uint32_t getNumDrivesOfType(unsigned types);

/// Whether the path's first three characters, in upper case, are the root name of a fixed drive. That suits roots such
/// as "C:\": a path on a volume that is mounted at "/" doesn't count as local.
[[nodiscard]] RUV_EXPORT bool isLocal(WispenString<wchar_t> const& path);

/// The same for `kPlayableDrives`, and so false.
[[nodiscard]] RUV_EXPORT bool isPlayable(WispenString<wchar_t> const& path);

/// Whether the path starts with "A:\", in either letter case.
[[nodiscard]] RUV_EXPORT bool isFloppy(WispenString<wchar_t> const& path);

/// Whether a drive holds the path and has its media in.
[[nodiscard]] RUV_EXPORT bool diskPresent(WispenString<wchar_t> const& path);

/// Always true. `iFileManager::isFolderWritable` really looks.
[[nodiscard]] RUV_EXPORT bool driveIsWritable(WispenString<char> const& path);
