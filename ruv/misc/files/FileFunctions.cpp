#include "ruv/misc/files/FileFunctions.h"

#include "ruv/misc/config/RecentFileList.h"
#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/misc/core/Exception.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/FileReplacement.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <algorithm>
#include <utility>

namespace {

using Path = WispenString<wchar_t>;

/// How far apart two times may lie for reasons other than a change: volumes round them differently.
constexpr std::uint64_t kTimeTolerance = makeFileTime(10);

Qv::Ptr<iFile> openForReading(Path const& path)
{
    return OS().files().openFile(path, iFile::readAccess, iFile::eOpenBehaviour::openExisting, iFile::eShareMode::read,
                                 iFile::kNoFlags);
}

bool getFileTime(Path const& path, iFile::eTimeType type, std::uint64_t* time)
{
    auto const file = openForReading(path);
    if (!file)
        return false;
    *time = file->getTime(type);
    return true;
}

}  // namespace

bool fileExists(Path const& path)
{
    return OS().files().fileExists(path);
}

bool fileExists(WispenString<char> const& path)
{
    return fileExists(Qv::WStringFromAscii(path));
}

std::uint64_t fileSize(Path const& path)
{
    return OS().files().getFileSize(path);
}

void deleteFile(Path const& path)
{
    if (OS().files().deleteFile(path))
        RecentFileList::instance().remove(path);
}

bool isSameFile(Path const& a, Path const& b)
{
    auto const fileA = openForReading(a);
    auto const fileB = openForReading(b);
    if (!fileA || !fileB || fileA->getSize() != fileB->getSize())
        return false;
    auto const [earlier, later] =
        std::minmax({fileA->getTime(iFile::eTimeType::modified), fileB->getTime(iFile::eTimeType::modified)});
    return later - earlier < kTimeTolerance;
}

bool FileTruncate(Path const& path, std::uint64_t size)
{
    auto const file = OS().files().openFile(path, iFile::readWriteAccess, iFile::eOpenBehaviour::openExisting,
                                            iFile::eShareMode::readWrite, iFile::kNoFlags);
    return file && file->truncate(size) && file->close();
}

Qv::Ptr<iMemHolder> loadFile(Path const& path)
{
    auto const file = openForReading(path);
    if (!file || !file->isOpen())
        return nullptr;
    std::uint64_t const size = file->getSize();
    if (!std::in_range<unsigned>(size))
        return nullptr;
    try {
        auto contents = Qv::makePtr<ByteBufferImpl>(static_cast<unsigned>(size), ByteBufferImpl::kUnaligned);
        contents->setUsed(file->read(contents->getBuffer(), static_cast<unsigned>(size)));
        return contents;
    } catch (Qv::Exception::BadAlloc const&) {
        return nullptr;
    }
}

bool saveFile(Qv::Ptr<iMemHolder> const& contents, Path const& path)
{
    if (!contents)
        return false;
    return replaceFile(path, {reinterpret_cast<char const*>(contents->getBuffer()), contents->getUsed()});
}

bool GetFileModTime(Path const& path, std::uint64_t* time)
{
    return getFileTime(path, iFile::eTimeType::modified, time);
}

bool GetFileCreationTime(Path const& path, std::uint64_t* time)
{
    return getFileTime(path, iFile::eTimeType::created, time);
}

bool GetFileAccessTime(Path const& path, std::uint64_t* time)
{
    return getFileTime(path, iFile::eTimeType::accessed, time);
}

bool SetFileModTime(Path const& path, std::uint64_t time, bool)
{
    auto const file = openForReading(path);  // Enough to set a time, and works for a read-only file too.
    return file && file->setTime(iFile::eTimeType::modified, time);
}

bool SetFileAccessTimeToNow(Path const& path)
{
    return OS().files().setFileTime(path, iFile::eTimeType::accessed);
}

bool SetFileAccessTimeToNow(WispenString<char> const& path)
{
    return SetFileAccessTimeToNow(Qv::WStringFromAscii(path));
}

bool copyFileModTime(Path const& source, Path const& target)
{
    std::uint64_t time = 0;
    return GetFileModTime(source, &time) && SetFileModTime(target, time);
}

bool isNewerFile(Path const& a, Path const& b)
{
    std::uint64_t timeA = 0;
    std::uint64_t timeB = 0;
    return GetFileAccessTime(a, &timeA) && GetFileAccessTime(b, &timeB) && timeA > timeB &&
           timeA - timeB > kTimeTolerance;
}

bool isNewerFile(WispenString<char> const& a, WispenString<char> const& b)
{
    return isNewerFile(Qv::WStringFromAscii(a), Qv::WStringFromAscii(b));
}
