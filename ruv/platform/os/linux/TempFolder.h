#pragma once

#include <string>

namespace Qv::Platform {

/// A folder for temporary files that only this user can enter, with a final separator; made if it is missing. Empty
/// when none can be made.
std::string privateTempFolder();

}  // namespace Qv::Platform
