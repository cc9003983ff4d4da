#include "ruv/misc/persist/MachineNumber.h"

#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/misc/persist/IdStamp.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/iShell.h"
#include "tests/support/BlankSystemInfo.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/HeldClock.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <set>

using namespace support;

namespace {

class SystemWithRegistry : public BlankSystemInfo {
public:
    WispenString<char> readRegistry(std::string_view key, std::string_view name, std::string_view view) override
    {
        bool const wanted =
            key == R"(HKEY_LOCAL_MACHINE\SOFTWARE\Quorivex\Configuration)" && name == "machine.num" && view == "wow32";
        return wanted ? "2703" : "";
    }
};

class MachineNumber : public testing::Test {
protected:
    MachineNumber() { std::filesystem::current_path(scratchFolder()); }

    WispenString<wchar_t> const ownFile =
        OS().shell().getFolderLocation(iShell::eFolderLocation::localState) + L"Quorivex/machine.num";
    CapturedLog log;
};

TEST_F(MachineNumber, IsDrawnOnceAndKeptInAFile)
{
    int const number = our_machine_number_get_from_file();
    EXPECT_TRUE(isValidMachineNum(number));
    EXPECT_EQ(readFile(ownFile), std::to_string(number) + "\r\n");
    EXPECT_EQ(our_machine_number_get_from_file(), number);
    EXPECT_EQ(log.text(), "");
}

TEST_F(MachineNumber, IsDrawnByTheClockHoweverLargeItsReading)
{
    HeldClock clock;
    clock.advance(1e12);
    std::set<int> drawn;
    for (int machine = 0; machine < 5; ++machine, clock.advance(1)) {
        drawn.insert(our_machine_number_get_from_file());
        ASSERT_TRUE(std::filesystem::remove(toNativePath(ownFile)));
    }
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(MachineNumber, TheFirstStampFindsItInTheTextLayer)
{
    writeFile(getConfigDatLocation(), "{\nmachine.num 12\n}");
    EXPECT_EQ(IdStamp().machineNum(), 12u);
}

TEST_F(MachineNumber, EachSourceHoldsOverTheLaterOnes)
{
    writeFile(ownFile, " 34 is ours");
    EXPECT_EQ(our_machine_number_get_from_file(), 34);

    writeFile(scratchPath(L"machine.num"), std::string(31, ' ') + "567");
    EXPECT_EQ(our_machine_number_get_from_file(), 56);

    SystemWithRegistry system;
    ScopedService const replaced(OS().systemInfo, system);
    EXPECT_EQ(our_machine_number_get_from_file(), 2703);

    GlobalConfig().setValue("machine.num", 12);
    EXPECT_EQ(our_machine_number_get_from_file(), 12);
}

TEST_F(MachineNumber, AnInvalidSettingEndsTheLookupWhichRunsOnce)
{
    writeFile(ownFile, "34");
    GlobalConfig().setValue("machine.num", 647);
    EXPECT_EQ(Cookie::getLocalMachineNumber(), 1);
    EXPECT_EQ(log.take(), "invalid machine number (647), resetting to default\n");

    GlobalConfig().setValue("machine.num", 12);
    EXPECT_EQ(Cookie::getLocalMachineNumber(), 1);
}

TEST_F(MachineNumber, WarnsOfAFileWithoutAValidNumberAndLeavesItAlone)
{
    for (std::string const contents : {"", "none", "0", "-5", "647", "2704"}) {
        SCOPED_TRACE(contents);
        writeFile(ownFile, contents);
        EXPECT_EQ(our_machine_number_get_from_file(), 0);
        std::string const logged = log.take();
        EXPECT_NE(logged.find("!! WARNING !!  Cannot find valid Machine Number."), logged.npos);
        EXPECT_TRUE(logged.ends_with("*\n\ninvalid machine number (0), resetting to default\n"));
        EXPECT_EQ(readFile(ownFile), contents);
    }
}

TEST_F(MachineNumber, IsOneWhenNoFileOpens)
{
    FailingFiles files;
    files.failAll(FileOperation::open);
    EXPECT_EQ(Cookie::getLocalMachineNumber(), 1);
}

}  // namespace
