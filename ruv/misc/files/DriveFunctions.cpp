#include "ruv/misc/files/DriveFunctions.h"

#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <algorithm>

namespace {

using Path = WispenString<wchar_t>;
using Drives = std::vector<Qv::Ptr<iDiskDrive>>;

/// That of "C:\".
constexpr unsigned kRootNameLength = 3;

struct SelectableType {
    eDriveTypeBit bit;
    iDiskDrive::eType type;
};

constexpr SelectableType kTypesInListOrder[] = {
    {kRemovableDrives, iDiskDrive::eType::removable},
    {kRemovableDrives, iDiskDrive::eType::optical},
    {kFixedDrives, iDiskDrive::eType::fixed},
    {kNetworkDrives, iDiskDrive::eType::network},
};

template <class Names>
void appendNames(unsigned types, Names& names)
{
    Drives drives;
    addDrives(drives, types);
    for (auto const& drive : drives)
        names.push_back(drive->getRootName());

    std::vector<iFileManager::Server> servers;
    if (types & kNetworkServers)
        OS().files().getServers(servers);
    for (auto const& server : servers)
        names.push_back(server.name);
}

Path rootNameOf(Path const& path)
{
    return Qv::toUpper(path.substr(0, kRootNameLength));
}

bool liesOnDriveOfType(Path const& path, unsigned types)
{
    if (path.size() < kRootNameLength)
        return false;
    StdVector<Path> roots;
    buildDriveList(types, roots);
    return std::ranges::find(roots, rootNameOf(path)) != roots.end();
}

}  // namespace

void addDrives(Drives& drives, unsigned types)
{
    for (auto const& [bit, type] : kTypesInListOrder) {
        if (types & bit)
            OS().files().getDrives(type, drives);
    }
}

void buildDriveList(unsigned types, Drives& drives)
{
    addDrives(drives, types);
}

void buildDriveList(unsigned types, std::vector<Path>& names, bool)
{
    appendNames(types, names);
}

void buildDriveList(unsigned types, StdVector<Path>& names, bool)
{
    appendNames(types, names);
}

void addServers(std::vector<Path>& names)
{
    appendNames(kNetworkServers, names);
}

void addServers(StdVector<Path>& names)
{
    appendNames(kNetworkServers, names);
}

std::uint32_t getNumDrivesOfType(unsigned types)
{
    std::uint32_t count = 0;
    for (auto const& [bit, type] : kTypesInListOrder) {
        if (types & bit)
            count += OS().files().getNumDrives(type);
    }
    return count;
}

bool isLocal(Path const& path)
{
    return liesOnDriveOfType(path, kFixedDrives);
}

bool isPlayable(Path const& path)
{
    return liesOnDriveOfType(path, kPlayableDrives);
}

bool isFloppy(Path const& path)
{
    return rootNameOf(path) == L"A:\\";
}

bool diskPresent(Path const& path)
{
    auto const drive = OS().files().getDiskDrive(path);
    return drive && drive->isMediaPresent();
}

bool driveIsWritable(WispenString<char> const&)
{
    return true;
}
