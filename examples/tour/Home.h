#pragma once

#include <filesystem>

namespace tour {

/// Makes a new folder under the system's temporary folder and points HOME, TMPDIR and the XDG folders into it, so that
/// the library keeps all it writes there. Call it before the library's first use of a path or a setting. Unless
/// `keep` is set, the folder is removed at exit, after the library's last static destructor.
std::filesystem::path enterTemporaryHome(bool keep);

/// Says what lies in the folder, with each file's size.
void listFiles(std::filesystem::path const& folder);

}  // namespace tour
