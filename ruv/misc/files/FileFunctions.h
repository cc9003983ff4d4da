#pragma once

// Simple questions about single files, and whole-file load and save. A failure shows only in the result. A narrow path
// is widened one byte to a character. Any thread may call.

#include "ruv/misc/core/Ptr.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iMemHolder.h"
#include "ruv/platform/os/iFile.h"

#include <cstdint>

/// True for a folder too.
[[nodiscard]] bool fileExists(WispenString<wchar_t> const& path);
[[nodiscard]] bool fileExists(WispenString<char> const& path);

/// In bytes. 0 for a missing file.
[[nodiscard]] std::uint64_t fileSize(WispenString<wchar_t> const& path);

/// Deletes a file or an empty folder. Once it is gone, `Qv::FilespecUtils` may hand out its name again.
void deleteFile(WispenString<wchar_t> const& path);

/// Whether both files have the same size and were modified less than ten seconds apart. Their bytes aren't compared.
[[nodiscard]] bool isSameFile(WispenString<wchar_t> const& a, WispenString<wchar_t> const& b);

/// Sets the size of an existing file.
bool FileTruncate(WispenString<wchar_t> const& path, std::uint64_t size);

/// A block of at least the file's size, whose used count is the number of bytes read. Null when the file can't be
/// opened or holds 4 GiB or more, and when memory runs out.
[[nodiscard]] Qv::Ptr<iMemHolder> loadFile(WispenString<wchar_t> const& path);

/// Replaces the file with the block's used bytes. False for a null block, and when that fails, which leaves the file
/// as it was.
[[nodiscard]] bool saveFile(Qv::Ptr<iMemHolder> const& contents, WispenString<wchar_t> const& path);

// File times count 100 ns from 1970.

/// Whole seconds, rounded down.
[[nodiscard]] constexpr std::uint64_t makeUnixTime(std::uint64_t fileTime)
{
    return fileTime / iFile::kTimeUnitsPerSecond;
}

[[nodiscard]] constexpr std::uint64_t makeFileTime(std::uint64_t seconds)
{
    return seconds * iFile::kTimeUnitsPerSecond;
}

/// These three give false, and leave `*time` alone, when the file can't be opened.
bool GetFileModTime(WispenString<wchar_t> const& path, std::uint64_t* time);
bool GetFileCreationTime(WispenString<wchar_t> const& path, std::uint64_t* time);
bool GetFileAccessTime(WispenString<wchar_t> const& path, std::uint64_t* time);

/// The flag has no effect.
bool SetFileModTime(WispenString<wchar_t> const& path, std::uint64_t time, bool = false);

bool SetFileAccessTimeToNow(WispenString<wchar_t> const& path);
bool SetFileAccessTimeToNow(WispenString<char> const& path);

bool copyFileModTime(WispenString<wchar_t> const& source, WispenString<wchar_t> const& target);

/// Whether `a` was last accessed (not modified) more than ten seconds after `b`. False when either can't be opened.
[[nodiscard]] bool isNewerFile(WispenString<wchar_t> const& a, WispenString<wchar_t> const& b);
[[nodiscard]] bool isNewerFile(WispenString<char> const& a, WispenString<char> const& b);
