#include "ruv/platform/os/FileReplacement.h"

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/UUID.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iFileProvider.h"
#include "ruv/platform/os/linux/FileStatus.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Path = WispenString<wchar_t>;
using Qv::Platform::FileStatus;

constexpr wchar_t kTemporarySuffix[] = L".TMP";
constexpr wchar_t kFreshSuffix[] = L".TMP-";
constexpr std::size_t kFreshLetters = 12;
constexpr std::size_t kLargestWrite = 1u << 30;

bool isVirtual(Path const& path)
{
    return path.startsWith(iFileProvider::kVirtualPrefix);
}

/// Follows links; nothing for a virtual name or a missing file.
std::optional<FileStatus> statusOf(Path const& path)
{
    return isVirtual(path) ? std::nullopt : FileStatus::ofPath(toNativePath(path));
}

bool isBrokenLink(Path const& path)
{
    auto const entry = isVirtual(path) ? std::nullopt : FileStatus::ofEntry(toNativePath(path));
    return entry && entry->isLink() && !statusOf(path);
}

Path freshSiblingOf(Path const& target)
{
    std::array<wchar_t, Qv::UUID::kTextLength + 1> letters{};
    Qv::UUID::generate().asWString(letters.data());
    // The last group of a UUID is random throughout.
    wchar_t const* const random = letters.data() + Qv::UUID::kTextLength - kFreshLetters;
    return target + kFreshSuffix + Path(random, kFreshLetters);
}

Qv::Ptr<iFile> openForWriting(Path const& path, iFile::eOpenBehaviour behaviour, iFile::eShareMode share)
{
    auto file = OS().files().openFile(path, iFile::writeAccess, behaviour, share, iFile::kNoFlags);
    return file && file->isOpen() ? file : nullptr;
}

/// Renaming over a write-protected file would go round its protection.
bool mayWrite(Path const& path)
{
    return openForWriting(path, iFile::eOpenBehaviour::openExisting, iFile::eShareMode::readWrite) != nullptr;
}

/// The replacement belongs to the target's owner and group, where the process may give it them, and has its
/// permissions. A volume that keeps neither still takes the file.
void givePermissions(Path const& path, FileStatus const& model)
{
    std::string const native = toNativePath(path);
    std::ignore = ::chown(native.c_str(), model.owner(), model.group());
    ::chmod(native.c_str(), model.permissions());
}

/// The ".TMP" names that a replacement in this process is writing. A second writer of one target would share the
/// first one's file, and its bytes would land in the target once the first had put that file in place.
class ClaimedTemporaries {
public:
    bool claim(Path const& temporary)
    {
        ScopedLock const held(lock_);
        return names_.insert(temporary).second;
    }

    void release(Path const& temporary)
    {
        ScopedLock const held(lock_);
        names_.erase(temporary);  // Allocates nothing, so a release never fails.
    }

private:
    CriticalSection lock_;
    std::set<Path> names_;
};

ClaimedTemporaries& claimedTemporaries()
{
    static NoDestructor<ClaimedTemporaries> claimed;
    return *claimed;
}

}  // namespace

FileReplacement::FileReplacement(Path const& target)
{
    auto const status = statusOf(target);
    if (isVirtual(target) || isBrokenLink(target) || (status && !status->isRegular())) {
        target_ = target;
        file_ = openForWriting(target, iFile::eOpenBehaviour::createEmpty, iFile::eShareMode::none);
        return;
    }
    target_ = status ? OS().files().getRealPath(target) : target;
    if (target_.empty() || (status && !mayWrite(target_)))
        return;
    openBeside(freshSiblingOf(target_), iFile::eOpenBehaviour::createNew, iFile::eShareMode::none);
    if (file_ && status)
        givePermissions(temporary_, *status);
}

FileReplacement::FileReplacement(Path const& target, iFile::eOpenBehaviour behaviour, iFile::eShareMode share)
{
    auto const status = statusOf(target);
    target_ = status ? OS().files().getRealPath(target) : target;
    if (target_.empty())
        return;
    keepsDroppedSibling_ = true;
    Path temporary = target + kTemporarySuffix;
    if (!claimedTemporaries().claim(temporary))
        return;
    claimed_ = std::move(temporary);
    try {
        openBeside(claimed_, behaviour, share);
        if (file_ && status && status->isRegular())
            givePermissions(temporary_, *status);
    } catch (...) {
        releaseClaim();  // No destructor runs for an object whose constructor throws.
        throw;
    }
}

FileReplacement::~FileReplacement()
{
    if (!keepsDroppedSibling_)
        discard();
    releaseClaim();
}

void FileReplacement::releaseClaim()
{
    if (!claimed_.empty())
        claimedTemporaries().release(std::exchange(claimed_, {}));
}

void FileReplacement::openBeside(Path const& temporary, iFile::eOpenBehaviour behaviour, iFile::eShareMode share)
{
    file_ = openForWriting(temporary, behaviour, share);
    if (file_)
        temporary_ = temporary;
}

bool FileReplacement::valid() const
{
    return file_ && !finished_;
}

bool FileReplacement::write(void const* bytes, std::size_t count)
{
    if (!valid())
        return false;
    auto const* next = static_cast<char const*>(bytes);
    do {
        auto const piece = static_cast<unsigned>(std::min(count, kLargestWrite));
        if (!file_->write(next, piece))
            return false;
        next += piece;
        count -= piece;
    } while (count != 0);
    return true;
}

bool FileReplacement::commit()
{
    if (!valid()) {
        finished_ = true;
        return false;
    }
    finished_ = true;
    bool const closed = std::exchange(file_, nullptr)->close();
    if (temporary_.empty())
        return closed;
    bool const replaced = closed && OS().files().moveFile(temporary_, target_, /*replace=*/true);
    if (!replaced)
        removeTemporary();
    releaseClaim();
    return replaced;
}

void FileReplacement::discard()
{
    if (finished_)
        return;
    finished_ = true;
    if (file_)
        std::ignore = std::exchange(file_, nullptr)->close();  // What it held is dropped either way.
    if (!temporary_.empty())
        removeTemporary();
    releaseClaim();
}

/// Emptying is the fallback: a piece of the new contents must not stay, even under the sibling's name.
void FileReplacement::removeTemporary()
{
    if (OS().files().deleteFile(temporary_))
        return;
    if (auto const file = openForWriting(temporary_, iFile::eOpenBehaviour::openExisting, iFile::eShareMode::none))
        std::ignore = file->truncate(0) && file->close();
}

bool replaceFile(Path const& target, std::string_view bytes)
{
    FileReplacement replacement(target);
    if (replacement.write(bytes.data(), bytes.size()))
        return replacement.commit();
    replacement.discard();
    return false;
}

bool replaceFile(Path const& target, std::function<bool(iFile&)> const& write)
{
    FileReplacement replacement(target);
    bool written = false;
    try {
        written = replacement.valid() && write(*replacement.file());
    } catch (...) {
        replacement.discard();
        throw;
    }
    if (written)
        return replacement.commit();
    replacement.discard();
    return false;
}
