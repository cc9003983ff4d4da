#pragma once

#include "ruv/platform/os/iLibrary.h"

#include <string>

namespace Qv::Platform {

/// Null on failure, and for an empty path. A name without a folder is looked for where the system keeps libraries.
Ptr<iLibrary> loadSharedLibrary(std::string const& path);

}  // namespace Qv::Platform
