/*
 * Compares system figures with those of the C library, and checks the choice of the interface
 * language and the visibility flag of the headless window.
 */
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iSystemInfo.h"
#include "ruv/platform/os/iUserInterface.h"

#include "tests/support/Test.h"

#include <cstdlib>

#include <unistd.h>

namespace {

TEST(SystemInfo, AgreesWithTheCLibrary)
{
    iSystemInfo& system = OS().systemInfo();
    EXPECT_GE(system.processorCount(), 1u);
    // An upper bound and not an equality, since a process may be confined to fewer processors than
    // are online.
    EXPECT_LE(system.processorCount(), static_cast<unsigned>(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_TRUE(system.osVersion().contains(L"Linux "));

    auto const memory = system.memoryInfo();
    EXPECT_EQ(memory.totalMemory, static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)));
    EXPECT_GT(memory.availableMemory, 1u << 20);
    EXPECT_LE(memory.availableMemory, memory.totalMemory);
    EXPECT_GT(memory.processResident, 1u << 20);
    EXPECT_GT(memory.virtualAddressRange, memory.processVirtual);
}

TEST(SystemInfo, TakesTheLanguageFromTheFirstLocaleVariableThatIsSet)
{
    // An empty variable counts as unset, so LC_MESSAGES decides, and "de_AT.UTF-8@euro" loses its
    // encoding and modifier.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "de_AT.UTF-8@euro", 1);
    setenv("LANG", "en_GB", 1);
    EXPECT_EQ(OS().systemInfo().uiLanguage(), L"de_AT");
    unsetenv("LC_MESSAGES");
    // The answer must follow the change, so the language can't be remembered from the first call.
    EXPECT_EQ(OS().systemInfo().uiLanguage(), L"en_GB");
}

TEST(UserInterface, TheHeadlessWindowRemembersWhetherItIsVisible)
{
    for (bool visible : {false, true}) {
        auto const window = OS().ui().createStatusWindow(nullptr, false, visible);
        EXPECT_EQ(window->isVisible(), visible);
        window->setVisible(!visible);
        EXPECT_EQ(window->isVisible(), !visible);
    }
}

}  // namespace
