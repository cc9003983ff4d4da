#pragma once

// Listing, measuring, making, deleting and copying folders. Nothing is cached, and any thread may call.
//
// A folder's path may end with a separator or not. Walks follow links, but never enter a folder that they are already
// inside; only `deleteDirectory` follows none. Patterns are those of `iFileManager::getDirectoryContents`.

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iFileManager.h"

#include <cstdint>
#include <vector>

/// Bits for the `flags` of a listing. With none, it gives the full paths of one folder's files and sub-folders.
enum eListingFlag : unsigned {
    kListAll = 0,
    /// Names come without their folder.
    kListBareNames = 1,
    /// Each sub-folder is listed too, depth first, whether or not its own name matches the pattern.
    kListRecursively = 2,
    kListNoFolders = 4,
    kListNoFiles = 8,
    kListNewestFirst = 32,
    /// In the order of `wstrxcmp`. `kListNewestFirst` holds over this.
    kListByName = 64,
    /// Hidden entries are dropped, but what a hidden folder holds is not.
    kListNoHidden = 128,
};

/// The pattern that every name matches, with a dot or without.
inline constexpr wchar_t kAnyFileName[] = L"*.*";

/// Appends the entries that match. Filtering and sorting then take in the whole vector, with what it held before.
///
/// A folder that can't be read adds nothing. An empty path stands for the root.
RUV_EXPORT void getDirectoryContents(WispenString<wchar_t> const& folder, WispenString<wchar_t> const& pattern,
                                     std::vector<iFileManager::DirectoryItem>& items, unsigned flags);

/// Appends the names of the entries that match, and leaves those that the vector held as they are.
RUV_EXPORT void getDirectoryContents(WispenString<wchar_t> const& folder, WispenString<wchar_t> const& pattern,
                                     std::vector<WispenString<wchar_t>>& names, unsigned flags);
RUV_EXPORT void getDirectoryContents(WispenString<wchar_t> const& folder, WispenString<wchar_t> const& pattern,
                                     StdVector<WispenString<wchar_t>>& names, unsigned flags);

[[nodiscard]] RUV_EXPORT std::vector<iFileManager::DirectoryItem>
getDirectoryContents(WispenString<wchar_t> const& folder, WispenString<wchar_t> const& pattern, unsigned flags);

/// As `getDirectoryContents`, but it neither drops hidden entries nor sorts.
RUV_EXPORT void getDirectoryContentsInternal(WispenString<wchar_t> const& folder, WispenString<wchar_t> const& pattern,
                                             std::vector<iFileManager::DirectoryItem>& items, unsigned flags);

/// The bytes in all files of the tree. An empty path stands for the root.
[[nodiscard]] RUV_EXPORT std::uint64_t getDirectorySize(WispenString<wchar_t> const& folder);

/// Makes each missing folder along the path. True when none is missing afterwards, so also for an empty path. After a
/// failure, those already made stay.
RUV_EXPORT bool createDirectories(WispenString<wchar_t> const& path);

/// Deletes as much of the tree as it can, read-only files too, and tells whether the folder itself went. A link is
/// removed and its target left alone, even when it is `folder` itself. False for an empty path.
RUV_EXPORT bool deleteDirectory(WispenString<wchar_t> const& folder);

/// Deletes the folder's own files that match. Sub-folders stay as they are. Does nothing for an empty path.
RUV_EXPORT void deleteDirectoryContents(WispenString<wchar_t> const& folder, WispenString<wchar_t> const& pattern);

/// Copies the tree's files that match, and all its sub-folders, into `target`, which must exist. No folder is copied
/// into itself, so a target inside the source is left out. `keepExisting` is that of `iFileManager::copyFile`.
///
/// The copy goes on after a failure and gives the first one, except that a cancellation ends it and is the result. An
/// empty path is a failure; a source that can't be listed counts as an empty folder.
[[nodiscard]] RUV_EXPORT iFileManager::eCopyResult copyDirectoryContentsTo(WispenString<wchar_t> const& source,
                                                                           WispenString<wchar_t> const& pattern,
                                                                           WispenString<wchar_t> const& target,
                                                                           bool keepExisting);

/// The same for all files.
[[nodiscard]] RUV_EXPORT iFileManager::eCopyResult
copyDirectoryContentsTo(WispenString<wchar_t> const& source, WispenString<wchar_t> const& target, bool keepExisting);
