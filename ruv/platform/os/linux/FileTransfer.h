#pragma once

#include "ruv/platform/os/iFileManager.h"

#include <string>

namespace Qv::Platform {

/// `iFileManager::copyFile` between two native paths. Copies only regular files, and replaces only those.
iFileManager::eCopyResult copyOnDisk(std::string const& source, std::string const& target, bool keepExisting,
                                     iFileManager::ProgressCallback const& progress);

/// `iFileManager::moveFile` between two native paths. False when the target is as it was. Across volumes only a regular
/// file moves, by a copy, and the source may remain although the result is true.
bool moveOnDisk(std::string const& source, std::string const& target, bool replace);

}  // namespace Qv::Platform
