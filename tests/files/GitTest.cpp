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

/// libgit2 1.5 loses a block of its regular-expression library at each match that fails, in any program that clones.
/// Only those blocks are excused: a repository that we didn't free is still reported.
extern "C" [[gnu::visibility("default")]] char const* __lsan_default_suppressions();

char const* __lsan_default_suppressions()
{
    return "leak:libpcre2-8.so\n";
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
