#include "ruv/misc/files/FileFunctions.h"

#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/misc/files/StringHolder.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using support::readFile;
using support::scratchFolder;
using support::scratchPath;
using support::writeFile;

constexpr std::uint64_t kSomeTime = makeFileTime(1'600'000'000);
constexpr std::uint64_t kTenSeconds = 100'000'000;

void makeFileAccessedAt(char const* name, timespec accessed)
{
    writeFile((scratchFolder() / name).wstring().c_str(), "x");
    timespec const times[] = {accessed, {0, UTIME_OMIT}};
    ASSERT_EQ(utimensat(AT_FDCWD, (scratchFolder() / name).c_str(), times, 0), 0);
}

TEST(FileFunctions, SavesTheUsedBytesAndLoadsThemBack)
{
    writeFile(scratchPath(L"f"), "longer than the new contents");
    auto const block = Qv::makePtr<ByteBufferImpl>(100);
    block->append(reinterpret_cast<unsigned char const*>("a\0b"), 3);
    ASSERT_TRUE(saveFile(block, scratchPath(L"f")));
    EXPECT_EQ(readFile(scratchPath(L"f")), std::string("a\0b", 3));

    auto const loaded = loadFile(scratchPath(L"f"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(std::string(loaded->getBuffer(), loaded->getBuffer() + loaded->getUsed()), std::string("a\0b", 3));

    ASSERT_TRUE(FileTruncate(scratchPath(L"f"), 0));
    auto const empty = loadFile(scratchPath(L"f"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getSize(), 0u);
    EXPECT_EQ(empty->getUsed(), 0u);
}

TEST(FileFunctions, RefusesToLoadFourGibibytes)
{
    writeFile(scratchPath(L"huge"), "");
    ASSERT_TRUE(FileTruncate(scratchPath(L"huge"), 1ull << 32));
    EXPECT_EQ(fileSize(scratchPath(L"huge")), 1ull << 32);
    EXPECT_FALSE(loadFile(scratchPath(L"huge")));
}

TEST(FileFunctions, FailsForAMissingFileAndMakesNone)
{
    auto const missing = scratchPath(L"missing");
    std::uint64_t time = 7;
    EXPECT_FALSE(loadFile(missing));
    EXPECT_FALSE(FileTruncate(missing, 1));
    EXPECT_FALSE(GetFileModTime(missing, &time));
    EXPECT_FALSE(GetFileCreationTime(missing, &time));
    EXPECT_FALSE(SetFileModTime(missing, kSomeTime));
    EXPECT_FALSE(SetFileAccessTimeToNow(missing));
    EXPECT_FALSE(isSameFile(missing, missing));
    EXPECT_FALSE(saveFile(nullptr, missing));
    EXPECT_EQ(time, 7u);
    EXPECT_FALSE(fileExists(missing));
}

TEST(FileFunctions, ReportsAFailedWriteOrClose)
{
    support::FailingFiles files;
    for (auto operation : {support::FileOperation::write, support::FileOperation::close}) {
        files.failAll(operation);
        EXPECT_FALSE(saveFile(Qv::makePtr<StringHolder>("bytes"), scratchPath(L"f")));
    }
    EXPECT_FALSE(FileTruncate(scratchPath(L"f"), 1));
}

TEST(FileFunctions, TakesFilesOfOneSizeAndNearlyOneTimeAsTheSame)
{
    writeFile(scratchPath(L"a"), "one");
    writeFile(scratchPath(L"b"), "two");
    auto const a = scratchPath(L"a");
    auto const b = scratchPath(L"b");
    ASSERT_TRUE(SetFileModTime(a, kSomeTime));
    for (std::uint64_t later : {kTenSeconds - 1, kTenSeconds}) {
        ASSERT_TRUE(SetFileModTime(b, kSomeTime + later));
        EXPECT_EQ(isSameFile(a, b), later < kTenSeconds);
        EXPECT_EQ(isSameFile(b, a), later < kTenSeconds);
    }

    writeFile(scratchPath(L"b"), "three");
    std::uint64_t time = 0;
    ASSERT_TRUE(copyFileModTime(a, b));
    ASSERT_TRUE(GetFileModTime(b, &time));
    EXPECT_EQ(makeUnixTime(time), 1'600'000'000u);
    EXPECT_FALSE(isSameFile(a, b));
}

TEST(FileFunctions, CallsAFileNewerWhenItWasAccessedOverTenSecondsLater)
{
    makeFileAccessedAt("old", {1000, 0});
    makeFileAccessedAt("ten", {1010, 0});
    makeFileAccessedAt("new", {1010, 100});
    EXPECT_TRUE(isNewerFile(scratchPath(L"new"), scratchPath(L"old")));
    EXPECT_FALSE(isNewerFile(scratchPath(L"ten"), scratchPath(L"old")));
    EXPECT_FALSE(isNewerFile(scratchPath(L"old"), scratchPath(L"new")));
    EXPECT_FALSE(isNewerFile(scratchPath(L"new"), scratchPath(L"missing")));

    WispenString<char> const folder = scratchFolder().c_str();
    ASSERT_TRUE(SetFileAccessTimeToNow(folder + "/old"));
    EXPECT_TRUE(isNewerFile(folder + "/old", folder + "/new"));
}

}  // namespace
