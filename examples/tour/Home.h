#pragma once

#include <filesystem>

namespace tour {

/// Makes a new folder under the system's temporary folder and points HOME, TMPDIR and the XDG folders into it, so that
/// the library keeps all it writes there. Call it before the library's first use of a path or a setting.
///
/// At exit, after the destructors of the objects that the library made on first use, since some of those write a file
/// as they end, it says what lies in the folder, with each file's size, and then removes the folder unless `keep` is
/// set.
std::filesystem::path enterTemporaryHome(bool keep);

}  // namespace tour
