#include "ruv/misc/files/CachedFileRecord.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <utility>

CachedFileRecord::CachedFileRecord(WispenString<wchar_t> const& path)
{
    set(path);
}

void CachedFileRecord::invalidate() noexcept
{
    init();
    path_.clear();
}

bool CachedFileRecord::set(WispenString<wchar_t> const& path)
{
    path_ = path;
    return freshen();
}

bool CachedFileRecord::isUpToDate(bool refresh)
{
    auto const file = OS().files().openFile(path_, iFile::readAccess, iFile::eOpenBehaviour::openExisting,
                                            iFile::eShareMode::none, iFile::kNoFlags);
    if (!file)
        return std::exchange(stamp_, kNoStamp) == kNoStamp;

    std::uint64_t const modified = file->getTime(iFile::eTimeType::modified);
    if (isValid() && stamp_ == modified)
        return true;
    if (refresh || !isValid())
        stamp_ = modified;
    return false;
}
