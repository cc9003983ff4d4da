#include "ruv/misc/files/FreeSpaceCache.h"

#include "ruv/misc/tasks/SystemWatchdog.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

std::int64_t FreeSpaceCache::getFreeSpace(WispenString<wchar_t> const& path) const
{
    auto const drive = OS().files().getDiskDrive(path);
    if (!drive)
        return 0;

    ScopedLock const held(lock_);
    auto const volume = drive->getID();
    if (auto const known = bytesByVolume_.find(volume); known != bytesByVolume_.end())
        return known->second;

    SystemWatchdog::LifeSupport const lifeSupport;
    std::int64_t const bytes = drive->getFreeSpace();
    // Filed under the identifier that the volume gives after the measurement, which may not be the one looked up.
    bytesByVolume_.emplace(drive->getID(), bytes);
    return bytes;
}

std::int64_t getFreeSpace(WispenString<wchar_t> const& path)
{
    static NoDestructor<FreeSpaceCache> const cache;
    return cache->getFreeSpace(path);
}
