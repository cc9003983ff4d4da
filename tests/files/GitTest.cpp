#include "ruv/misc/files/Git.h"

#include "ruv/misc/commands/CommandMap.h"
#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/TextEncoding.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include <dlfcn.h>

namespace {
bool lastErrorIsMissing = false;
}

/// Stands in front of libgit2's own.
extern "C" [[gnu::visibility("default")]] void const* git_error_last();

void const* git_error_last()
{
    return lastErrorIsMissing ? nullptr : reinterpret_cast<void const* (*)()>(dlsym(RTLD_NEXT, "git_error_last"))();
}

namespace {

using support::scratchPath;

constexpr char kOneErrorLine[] = "Error -[0-9]+/[1-9][0-9]*: [^\n]+\n";

/// Gives the address of a repository that holds "fx/blur.fx".
WispenString<char> makeRepository()
{
    support::writeFile(scratchPath(L"origin/fx/blur.fx"), "blur");
    auto const address = toUTF8(scratchPath(L"origin"));
    auto const command = "cd '" + address +
                         "' && unset GIT_DIR GIT_INDEX_FILE GIT_WORK_TREE && git init -q && git add . && "
                         "git -c user.name=Test -c user.email=test@example.com commit -qm First";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return address;
}

TEST(Git, ClonesARepositoryWithItsFiles)
{
    auto const folder = toUTF8(scratchPath(L"copié"));
    auto const cloned = Qv::Git().clone(makeRepository(), folder);
    ASSERT_TRUE(cloned);
    EXPECT_EQ(support::readFile(scratchPath(L"copié/fx/blur.fx")), "blur");

    auto const opened = Qv::Git().open(folder);
    ASSERT_TRUE(opened);
    EXPECT_NE(opened->get(), cloned->get());
}

TEST(Git, FollowsTheLongestRedirectionButStoresTheAddressAsGiven)
{
    makeRepository();
    std::ofstream(support::homeFolder() / ".gitconfig")
        << "[url \"file:///short/\"]\ninsteadOf = file:///moved\n"
        << "[url \"file://" << support::scratchFolder().string() << "/\"]\ninsteadOf = file:///moved/away/\n"
        << "[url \"file:///other/\"]\ninsteadOf = file:///moved/\ninsteadOf = file:///moved/elsewhere/\n";

    ASSERT_TRUE(Qv::Git().clone("file:///moved/away/origin", toUTF8(scratchPath(L"copy"))));
    EXPECT_EQ(support::readFile(scratchPath(L"copy/fx/blur.fx")), "blur");
    EXPECT_THAT(support::readFile(scratchPath(L"copy/.git/config")), testing::HasSubstr("file:///moved/away/origin"));
}

TEST(Git, LogsWhatItCannotDo)
{
    auto const address = makeRepository();
    auto const folder = toUTF8(scratchPath(L"taken"));
    auto const precious = support::writeFile(scratchPath(L"taken/precious"), "kept");
    support::CapturedLog log;

    EXPECT_FALSE(Qv::Git::instance().clone(address, folder));
    EXPECT_THAT(log.take(), testing::MatchesRegex(kOneErrorLine));
    EXPECT_EQ(support::readFile(precious), "kept");

    EXPECT_FALSE(Qv::Git::instance().open(folder));
    EXPECT_THAT(log.take(), testing::MatchesRegex(kOneErrorLine));

    lastErrorIsMissing = true;
    EXPECT_FALSE(Qv::Git::instance().open(folder));
    lastErrorIsMissing = false;
    EXPECT_EQ(log.take(), "Error -3/0: \n");
}

TEST(Git, HasACommandThatClonesTheConfiguredEffects)
{
    auto const shaders = Qv::Application::instance().getUserDataDir() + L"Shaders";
    support::CapturedLog log;
    CommandMap::instance()->callCommand("testClone", {});
    EXPECT_THAT(log.take(), testing::ContainsRegex(kOneErrorLine));
    EXPECT_FALSE(fileExists(shaders));

    GlobalConfig().setValue("UserEffectsRepository", makeRepository());
    CommandMap::instance()->callCommand("testClone", {});
    EXPECT_EQ(support::readFile(shaders + L"/fx/blur.fx"), "blur");
}

}  // namespace
