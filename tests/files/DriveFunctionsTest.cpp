#include "ruv/misc/files/DriveFunctions.h"

#include "ruv/misc/files/FolderLocationText.h"
#include "ruv/misc/files/FreeSpaceCache.h"
#include "tests/support/ForwardingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"

#include <algorithm>
#include <thread>

namespace {

using Path = WispenString<wchar_t>;
using Names = std::vector<Path>;
using eType = iDiskDrive::eType;

/// Has another 1,000 bytes free at each measurement. An optical one is empty.
struct FakeDrive : iDiskDrive {
    FakeDrive(Path rootName, eType driveType) : root(std::move(rootName)), type(driveType) {}

    std::int64_t getFreeSpace() const override { return freeBytes += 1000; }
    bool isMediaPresent() const override { return type != eType::optical; }
    Path getRootName() const override { return root; }
    WispenString<char> getID() const override { return WispenString<char>() + static_cast<char>(root[0]); }

    Path root;
    eType type;
    mutable std::int64_t freeBytes = 0;
};

struct FakeDrives : support::ForwardingFiles {
    Qv::Ptr<iDiskDrive> getDiskDrive(Path const& path) override
    {
        for (auto const& drive : all) {
            if (path.startsWith(drive->root.view()))
                return drive;
        }
        return nullptr;
    }
    void getDrives(eType type, std::vector<Qv::Ptr<iDiskDrive>>& drives) override
    {
        for (auto const& drive : all) {
            if (drive->type == type)
                drives.push_back(drive);
        }
    }
    unsigned getNumDrives(eType type) override
    {
        return static_cast<unsigned>(std::ranges::count(all, type, [](auto const& drive) { return drive->type; }));
    }
    void getServers(std::vector<Server>& servers) override { servers = {{L"vault", {}}, {L"render", {}}}; }

    std::vector<Qv::Ptr<FakeDrive>> const all{
        Qv::makePtr<FakeDrive>(L"C:\\", eType::fixed),     Qv::makePtr<FakeDrive>(L"N:\\", eType::network),
        Qv::makePtr<FakeDrive>(L"O:\\", eType::optical),   Qv::makePtr<FakeDrive>(L"d:\\", eType::fixed),
        Qv::makePtr<FakeDrive>(L"R:\\", eType::removable),
    };
};

TEST(DriveFunctions, ListAndCountTheSelectedTypesInOrder)
{
    FakeDrives const machine;
    struct {
        unsigned types;
        Names names;
        unsigned driveCount;
    } const cases[] = {
        {0, {L"kept"}, 0},
        {kRemovableDrives | kFixedDrives, {L"kept", L"R:\\", L"O:\\", L"C:\\", L"d:\\"}, 4},
        {kNetworkServers, {L"kept", L"vault", L"render"}, 0},
        {~unsigned{kRemovableDrives}, {L"kept", L"C:\\", L"d:\\", L"N:\\", L"vault", L"render"}, 3},
    };
    for (auto const& [types, expected, driveCount] : cases) {
        SCOPED_TRACE(types);
        Names names{L"kept"};
        buildDriveList(types, names, true);
        EXPECT_EQ(names, expected);

        std::vector<Qv::Ptr<iDiskDrive>> drives;
        buildDriveList(types, drives);
        EXPECT_EQ(drives.size(), driveCount);
        EXPECT_EQ(getNumDrivesOfType(types), driveCount);
    }
}

TEST(DriveFunctions, JudgeAPathByItsRoot)
{
    FakeDrives const machine;
    EXPECT_TRUE(isLocal(L"c:\\clips"));
    for (Path const path : {L"C:", L"d:\\clips", L"N:\\clips", L""})
        EXPECT_FALSE(isLocal(path)) << path.c_str();
    EXPECT_FALSE(isPlayable(L"C:\\clips"));

    EXPECT_TRUE(isFloppy(L"a:\\x"));
    for (Path const path : {L"A:", L"B:\\", L""})
        EXPECT_FALSE(isFloppy(path)) << path.c_str();

    EXPECT_TRUE(diskPresent(L"R:\\x"));
    EXPECT_FALSE(diskPresent(L"O:\\x"));
    EXPECT_FALSE(diskPresent(L"Z:\\x"));
}

TEST(FreeSpaceCache, MeasuresEachVolumeOnceWhoeverAsks)
{
    EXPECT_GT(getFreeSpace(support::scratchPath()), 0);

    FakeDrives const machine;
    machine.all[1]->freeBytes = 5;
    {
        std::jthread const other([] { EXPECT_EQ(getFreeSpace(L"C:\\a"), 1000); });
        EXPECT_EQ(getFreeSpace(L"C:\\b"), 1000);
    }
    EXPECT_EQ(getFreeSpace(L"N:\\a"), 1005);
    EXPECT_EQ(getFreeSpace(L"Z:\\a"), 0);
}

TEST(FolderLocationText, NamesTheFoldersThatUsersBrowse)
{
    Names const expected{L"Desktop", L"User data", L"Home",   L"",          L"",
                         L"Music",   L"Pictures",  L"Videos", L"Downloads", L""};
    for (unsigned location = 0; location < expected.size(); ++location) {
        UIString const name = getDisplayString(static_cast<iShell::eFolderLocation>(location));
        EXPECT_TRUE(name.text.empty());
        EXPECT_EQ(name.id == ResId::none, expected[location].empty()) << location;
        EXPECT_EQ(name.resolve(), expected[location]);
    }
}

}  // namespace
