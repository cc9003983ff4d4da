#pragma once

#include "ruv/platform/os/iFile.h"

#include <cstdint>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

namespace Qv::Platform {

/// What the kernel knows about one file, at one moment. The makers give nothing when there is no such file.
class FileStatus {
public:
    static std::optional<FileStatus> ofDescriptor(int descriptor);

    /// Follows links. A relative path starts from the open folder `folder`.
    static std::optional<FileStatus> ofPath(std::string const& path, int folder = AT_FDCWD);

    /// Describes a link itself.
    static std::optional<FileStatus> ofEntry(std::string const& path, int folder = AT_FDCWD);

    bool isFolder() const { return S_ISDIR(status_.stx_mode); }
    bool isLink() const { return S_ISLNK(status_.stx_mode); }
    bool isRegular() const { return S_ISREG(status_.stx_mode); }
    bool isSameFileAs(FileStatus const& other) const;

    /// 0 for all but regular files.
    std::uint64_t size() const { return isRegular() ? status_.stx_size : 0; }

    /// As `iFile::getTime` gives it.
    std::uint64_t time(iFile::eTimeType type) const;

    mode_t permissions() const { return status_.stx_mode & ALLPERMS; }
    uid_t owner() const { return status_.stx_uid; }
    gid_t group() const { return status_.stx_gid; }

    /// The number of the device that holds the file, as "major:minor".
    std::string device() const;

private:
    static std::optional<FileStatus> query(int folder, char const* path, int flags);

    struct statx status_ = {};
};

/// Sets one time of an open file, in the units of `iFile`.
bool setTimeOfDescriptor(int descriptor, iFile::eTimeType type, std::uint64_t time);

bool setTimeToNow(std::string const& path, iFile::eTimeType type);

/// The absolute path without links, "." or "..". Empty when nothing is there.
std::string realPathOf(std::string const& path);

}  // namespace Qv::Platform
