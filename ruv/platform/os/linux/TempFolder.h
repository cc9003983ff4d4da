#pragma once

#include <string>

namespace Qv::Platform {

/// A folder for temporary files that only this user can enter, with a final separator; made if it is missing. Empty
/// when none can be made. Any thread. Where someone else holds the usual name, each call makes a new folder.
std::string privateTempFolder();

}  // namespace Qv::Platform
