#include "ruv/platform/os/linux/FileTransfer.h"

#include "ruv/platform/os/linux/FileDescriptor.h"
#include "ruv/platform/os/linux/FileStatus.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace Qv::Platform {
namespace {

using eCopyResult = iFileManager::eCopyResult;

constexpr std::size_t kCopyChunkSize = 256 * 1024;

/// With a final separator.
std::string folderOf(std::string const& path)
{
    auto const separator = path.rfind('/');
    return separator == std::string::npos ? "./" : path.substr(0, separator + 1);
}

/// False only when the volume says that the contents did not reach it. What can't be opened or synced at all passes.
bool syncToDisk(std::string const& path)
{
    FileDescriptor const file(path, O_RDONLY | O_NONBLOCK);
    return !file || ::fsync(file.get()) == 0 || errno == EINVAL || errno == EROFS;
}

/// Leaves the reason for a failure in errno.
bool renameEntry(std::string const& source, std::string const& target, bool replace)
{
    if (!replace) {
        if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        // Some network volumes can't refuse atomically. Looking first is the best that they allow.
        bool const unsupported = errno == EINVAL || errno == ENOSYS;
        if (!unsupported || FileStatus::ofEntry(target))
            return false;
    }
    return ::rename(source.c_str(), target.c_str()) == 0;
}

/// A copy in the making, under a name of its own beside its target. Removed unless it takes the target's place.
class PendingCopy {
public:
    explicit PendingCopy(std::string const& target)
        : target_(target), path_(folderOf(target) + ".copy-XXXXXX"), file_(::mkostemp(path_.data(), O_CLOEXEC)),
          isOnDisk_(file_)
    {
    }

    ~PendingCopy()
    {
        if (isOnDisk_)
            ::unlink(path_.c_str());
    }

    eCopyResult fill(std::string const& source, FileStatus const& status,
                     iFileManager::ProgressCallback const& progress)
    {
        FileDescriptor const input(source, O_RDONLY);
        if (!input)
            return eCopyResult::cannotRead;
        if (!file_)
            return eCopyResult::cannotWrite;
        if (auto const result = copyBytes(input, status.size(), progress); result != eCopyResult::success)
            return result;

        // A volume that keeps neither permissions nor times still takes the copy.
        ::fchmod(file_.get(), status.permissions() & ACCESSPERMS);
        setTimeOfDescriptor(file_.get(), iFile::eTimeType::modified, status.time(iFile::eTimeType::modified));
        return file_.close() ? eCopyResult::success : eCopyResult::cannotWrite;
    }

    bool sync() const { return syncToDisk(path_); }

    bool putInPlace(bool replace)
    {
        isOnDisk_ = !renameEntry(path_, target_, replace);
        return !isOnDisk_;
    }

private:
    eCopyResult copyBytes(FileDescriptor const& input, std::uint64_t size,
                          iFileManager::ProgressCallback const& progress)
    {
        auto const chunk = std::make_unique_for_overwrite<char[]>(kCopyChunkSize);
        for (std::uint64_t copied = 0;;) {
            auto const [count, succeeded] = input.read(chunk.get(), kCopyChunkSize);
            if (!succeeded)
                return eCopyResult::cannotRead;
            if (!file_.write(chunk.get(), count).succeeded)
                return eCopyResult::cannotWrite;
            copied += count;
            if (progress && !progress(copied, size))
                return eCopyResult::cancelled;
            if (count < kCopyChunkSize)
                return eCopyResult::success;
        }
    }

    std::string const target_;
    std::string path_;
    FileDescriptor file_;
    bool isOnDisk_;
};

bool moveToAnotherVolume(std::string const& source, std::string const& target, bool replace)
{
    auto const status = FileStatus::ofEntry(source);
    if (!status || !status->isRegular())
        return false;

    PendingCopy copy(target);
    if (copy.fill(source, *status, {}) != eCopyResult::success || !copy.sync() || !copy.putInPlace(replace))
        return false;

    // The source goes only when the copy is sure to outlast a power cut.
    if (syncToDisk(folderOf(target)))
        ::unlink(source.c_str());
    return true;
}

}  // namespace

eCopyResult copyOnDisk(std::string const& source, std::string const& target, bool keepExisting,
                       iFileManager::ProgressCallback const& progress)
{
    auto const original = FileStatus::ofPath(source);
    if (!original || !original->isRegular())
        return eCopyResult::cannotRead;

    auto const existing = FileStatus::ofPath(target);
    if (existing && existing->isSameFileAs(*original))
        return eCopyResult::sameFile;
    if (keepExisting && FileStatus::ofEntry(target))
        return eCopyResult::success;
    if (target.empty() || (existing && !existing->isRegular()))
        return eCopyResult::cannotWrite;

    PendingCopy copy(existing ? realPathOf(target) : target);
    if (auto const result = copy.fill(source, *original, progress); result != eCopyResult::success)
        return result;
    return copy.putInPlace(!keepExisting) ? eCopyResult::success : eCopyResult::cannotWrite;
}

bool moveOnDisk(std::string const& source, std::string const& target, bool replace)
{
    if (replace && !syncToDisk(source))
        return false;
    std::string const targetFolder = folderOf(target);  // Nothing may throw after the move.
    if (!renameEntry(source, target, replace))
        return errno == EXDEV && moveToAnotherVolume(source, target, replace);

    // The move has happened, whatever becomes of this.
    if (replace)
        syncToDisk(targetFolder);
    return true;
}

}  // namespace Qv::Platform
