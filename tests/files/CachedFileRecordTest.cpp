#include "ruv/misc/files/CachedFileRecord.h"

#include "ruv/misc/files/FileFunctions.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

namespace {

TEST(CachedFileRecord, FollowsAFileThatAppearsChangesAndGoes)
{
    auto const path = support::scratchPath(L"watched");
    CachedFileRecord record(path);
    EXPECT_FALSE(record.isValid());
    EXPECT_TRUE(record.isUpToDate(false));

    support::writeFile(path, "one");
    EXPECT_FALSE(record.isUpToDate(false));
    EXPECT_TRUE(record.isUpToDate(false));

    CachedFileRecord const before = record;
    ASSERT_TRUE(SetFileModTime(path, makeFileTime(1000)));
    EXPECT_FALSE(record.isUpToDate(false));
    EXPECT_EQ(record, before);
    EXPECT_FALSE(record.freshen());
    EXPECT_NE(record, before);
    EXPECT_TRUE(record.freshen());

    deleteFile(path);
    EXPECT_FALSE(record.isUpToDate(false));
    EXPECT_TRUE(record.isUpToDate(false));
}

TEST(CachedFileRecord, SetGivesTrueOnlyForATimeThatItHolds)
{
    auto const path = support::writeFile(support::scratchPath(L"watched"), "one");
    CachedFileRecord record;
    EXPECT_FALSE(record.set(path));
    EXPECT_TRUE(record.set(path));
    record.init();
    EXPECT_FALSE(record.freshen());
    EXPECT_TRUE(record.isValid());
    record.invalidate();
    EXPECT_EQ(record, CachedFileRecord());
}

}  // namespace
