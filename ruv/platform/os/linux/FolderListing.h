#pragma once

#include "ruv/platform/os/iFileManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qv::Platform {

/// `iFileManager::getDirectoryContents` for a folder on disk. Appends, sorted by name among themselves, the entries
/// that match; nothing when the folder can't be opened. Entries that vanish while it reads are left out.
void listFolder(WispenString<wchar_t> const& folderAndPattern, std::vector<iFileManager::DirectoryItem>& items,
                bool wantFiles, bool wantFolders);

/// The attributes that a listing gives the entry at that native path; 0 when there is none.
std::uint32_t attributesOf(std::string const& path);

}  // namespace Qv::Platform
