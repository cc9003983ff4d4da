#pragma once

#include "ruv/platform/os/iDiskDrive.h"

#include <string>
#include <vector>

namespace Qv::Platform {

/// Any thread. The volumes of that type in the mount table, none when it can't be read. The kernel's own file systems,
/// such as /proc, have no type.
std::vector<Ptr<iDiskDrive>> mountedDrives(iDiskDrive::eType type);

/// The volume that holds the native path, or else its nearest folder that exists. Null for an empty path.
Ptr<iDiskDrive> driveHolding(std::string const& path);

}  // namespace Qv::Platform
