/*
 * Checks where the application keeps its data and logs, how its names relate, how a host replaces
 * the instance and in what order clean-ups run. The tests work on the shared instance and on
 * environment variables, with a sandbox's home folder in place of the user's.
 */
#include "ruv/platform/base/Application.h"

#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/os/NativePath.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"

namespace fs = std::filesystem;

namespace {

TEST(Application, MakesItsFoldersInTheHomeFolderWhenAsked)
{
    auto& application = Qv::Application::instance();
    // Must come before the getters, as asking for a folder is what creates it.
    EXPECT_TRUE(fs::is_empty(support::homeFolder()));

    fs::path const data = support::homeFolder() / ".local/share/Quorivex/";
    fs::path const logs = support::homeFolder() / ".local/state/Quorivex/Logs/";
    EXPECT_EQ(toNativePath(application.getUserDataDir()), data.native());
    EXPECT_EQ(toNativePath(application.getLogsDir()), logs.native());
    EXPECT_TRUE(fs::is_directory(data / "Preferences"));
    EXPECT_TRUE(fs::is_directory(logs));
}

TEST(Application, FollowsItsNameAndAbsoluteXDGVariables)
{
    auto& application = Qv::Application::instance();
    application.setName(L"Cutter");
    // The byte FF is never valid in UTF-8, so the path must survive the trip through wide text
    // unchanged.
    fs::path const data = support::scratchFolder() / "not\xFFtext/data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // A relative path is ignored, and the logs stay under the home folder.
    setenv("XDG_STATE_HOME", "relative", 1);

    EXPECT_EQ(toNativePath(application.getUserDataDir()), (data / "Cutter/").native());
    EXPECT_TRUE(fs::is_directory(data / "Cutter"));
    EXPECT_EQ(toNativePath(application.getLogsDir()), (support::homeFolder() / ".local/state/Cutter/Logs/").native());

    // The product name follows the name until it is set, and setting it leaves the name alone.
    EXPECT_EQ(application.productName(), L"Cutter");
    application.setProductName(L"Cutter Pro");
    EXPECT_EQ(application.productName(), L"Cutter Pro");
    EXPECT_EQ(application.name(), L"Cutter");
}

TEST(Application, GivesWayToTheHostsOwn)
{
    struct Portable : Qv::Application {
        WispenString<wchar_t> getLogsDir() const override { return L"/media/stick/"; }
    } portable;

    Qv::Application* const previous = Qv::Application::replaceInstance(&portable);
    EXPECT_EQ(Qv::Application::instance().getLogsDir(), L"/media/stick/");
    // `portable` is a local object, so the previous instance must be back before it goes.
    Qv::Application::replaceInstance(previous);
    EXPECT_NE(&Qv::Application::instance(), &portable);
}

TEST(Application, RunsCleanUpsInOrderAmongTheShutdownCallbacks)
{
    std::string ran;
    // The number decides, not the order of adding: 100, 200, 300 gives "abc". The callbacks refer
    // to the local `ran`, so they must run within this test.
    Qv::Application::instance().atShutdown([&] { ran += 'c'; }, 300);
    Shutdown::addCallback([&](Shutdown::eExitType) { ran += 'b'; }, 200);
    Qv::Application::instance().atShutdown([&] { ran += 'a'; }, 100);
    Shutdown::executeCallbacks(Shutdown::eExitType::normal);
    EXPECT_EQ(ran, "abc");
}

}  // namespace
