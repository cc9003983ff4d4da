#include "ruv/platform/os/linux/FileStatus.h"

#include <array>
#include <climits>
#include <cstdlib>

namespace Qv::Platform {
namespace {

constexpr std::uint64_t kNanosecondsPerUnit = 1'000'000'000 / iFile::kTimeUnitsPerSecond;

std::uint64_t toFileTime(statx_timestamp const& stamp)
{
    if (stamp.tv_sec < 0)
        return 0;
    return static_cast<std::uint64_t>(stamp.tv_sec) * iFile::kTimeUnitsPerSecond + stamp.tv_nsec / kNanosecondsPerUnit;
}

/// The access and modification times that make utimensat(2) change only the one of `type`.
std::optional<std::array<timespec, 2>> timesThatSet(iFile::eTimeType type, timespec time)
{
    constexpr timespec kUnchanged{0, UTIME_OMIT};
    if (type == iFile::eTimeType::accessed)
        return std::array{time, kUnchanged};
    if (type == iFile::eTimeType::modified)
        return std::array{kUnchanged, time};
    return std::nullopt;
}

}  // namespace

std::optional<FileStatus> FileStatus::ofDescriptor(int descriptor)
{
    return query(descriptor, "", AT_EMPTY_PATH);
}

std::optional<FileStatus> FileStatus::ofPath(std::string const& path, int folder)
{
    return query(folder, path.c_str(), 0);
}

std::optional<FileStatus> FileStatus::ofEntry(std::string const& path, int folder)
{
    return query(folder, path.c_str(), AT_SYMLINK_NOFOLLOW);
}

std::optional<FileStatus> FileStatus::query(int folder, char const* path, int flags)
{
    FileStatus result;
    if (::statx(folder, path, flags | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &result.status_) != 0)
        return std::nullopt;
    return result;
}

bool FileStatus::isSameFileAs(FileStatus const& other) const
{
    return status_.stx_ino == other.status_.stx_ino && device() == other.device();
}

std::uint64_t FileStatus::time(iFile::eTimeType type) const
{
    switch (type) {
    case iFile::eTimeType::modified:
        return toFileTime(status_.stx_mtime);
    case iFile::eTimeType::created:
        return toFileTime(status_.stx_mask & STATX_BTIME ? status_.stx_btime : status_.stx_mtime);
    case iFile::eTimeType::accessed:
        return toFileTime(status_.stx_atime);
    }
    return 0;
}

std::string FileStatus::device() const
{
    return std::to_string(status_.stx_dev_major) + ':' + std::to_string(status_.stx_dev_minor);
}

bool setTimeOfDescriptor(int descriptor, iFile::eTimeType type, std::uint64_t time)
{
    auto const times = timesThatSet(type, {static_cast<time_t>(time / iFile::kTimeUnitsPerSecond),
                                           static_cast<long>(time % iFile::kTimeUnitsPerSecond * kNanosecondsPerUnit)});
    return times && ::futimens(descriptor, times->data()) == 0;
}

bool setTimeToNow(std::string const& path, iFile::eTimeType type)
{
    auto const times = timesThatSet(type, {0, UTIME_NOW});
    return times && ::utimensat(AT_FDCWD, path.c_str(), times->data(), 0) == 0;
}

std::string realPathOf(std::string const& path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? resolved : "";
}

}  // namespace Qv::Platform
