#pragma once

#include "ruv/misc/core/WispenString.h"

#include <filesystem>

namespace support {

/// Gives the process a private home folder and an empty scratch folder, and points HOME, TMPDIR and the XDG variables
/// at them. Both are removed at exit. A child process, such as a death test's, shares its parent's.
void enterSandbox();

std::filesystem::path homeFolder();

/// Where a test puts its own files.
std::filesystem::path scratchFolder();

/// The path of `name` in the scratch folder, as the library takes it. Without a name, the folder with a final '/'.
WispenString<wchar_t> scratchPath(std::wstring_view name = {});

}  // namespace support
