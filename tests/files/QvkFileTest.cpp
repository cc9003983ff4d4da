#include "ruv/misc/files/QvkFile.h"

#include "ruv/misc/core/GrowString.h"
#include "ruv/misc/files/FileFunctions.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

namespace {

using namespace std::string_literals;
using support::readFile;
using support::writeFile;

class QvkFileTest : public testing::Test {
protected:
    QvkFile open(unsigned access = iFile::writeAccess) const
    {
        return {target, access, iFile::eOpenBehaviour::openOrCreate, iFile::eShareMode::none};
    }

    static unsigned char const* bytes(char const* text) { return reinterpret_cast<unsigned char const*>(text); }

    WispenString<wchar_t> const target = writeFile(support::scratchPath(L"target"), "old");
    WispenString<wchar_t> const temporary = target + L".TMP";
};

TEST_F(QvkFileTest, ReplacesTheTargetOnlyWhenItCloses)
{
    writeFile(temporary, "left by an earlier run");
    QvkFile file = open();
    GrowString text;
    EXPECT_FALSE(file.readAt(7, text, 1));
    EXPECT_TRUE(file.write(bytes("new"), 3));
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(readFile(temporary), "");
    EXPECT_TRUE(file.close());
    EXPECT_EQ(readFile(target), "new");
    EXPECT_FALSE(fileExists(temporary));
    EXPECT_FALSE(file.close());
    EXPECT_FALSE(file.write(bytes("x"), 1));
    EXPECT_FALSE(file.positionAt(0));

    open();
    EXPECT_EQ(readFile(target), "");
}

TEST_F(QvkFileTest, ReadsBackWhatItHasCollected)
{
    QvkFile file = open();
    EXPECT_TRUE(file.write(bytes("secret"), 6));
    EXPECT_TRUE(file.reset());
    EXPECT_TRUE(file.positionAt(2));
    EXPECT_EQ(file.size(), 2u);
    EXPECT_TRUE(file.writeAt(3, bytes("ab"), 2));
    EXPECT_FALSE(file.writeAt(0xFFFFFFFF, bytes("ab"), 2));
    EXPECT_FALSE(file.positionAt(0x80000001));
    EXPECT_EQ(file.getPosition(), 5u);

    GrowString text;
    EXPECT_TRUE(file.readAt(0, text, 4));
    EXPECT_EQ(text.view(), "\0\0\0a"s);
    EXPECT_FALSE(file.read(text, 2));
    EXPECT_EQ(text.view(), "b\0"s);
    EXPECT_EQ(file.getPosition(), 5u);
    EXPECT_TRUE(file.readAt(99, text, 0));
    EXPECT_EQ(file.size(), 5u);
}

TEST_F(QvkFileTest, WorksOnTheTargetItselfWithAnyOtherAccess)
{
    QvkFile file = open();
    EXPECT_TRUE(file.write(bytes("dropped"), 7));
    ASSERT_TRUE(file.create(target, iFile::readWriteAccess, iFile::eOpenBehaviour::openExisting, {}));
    EXPECT_TRUE(file.writeAt(1, bytes("dd"), 2));
    GrowString text;
    EXPECT_TRUE(file.read(text, 5));
    EXPECT_STREQ(text.c_str(), "odd");
    EXPECT_FALSE(file.read(text, 1));
    EXPECT_TRUE(file.reset());
    EXPECT_EQ(readFile(target), "");
    EXPECT_FALSE(file.close());
}

TEST_F(QvkFileTest, ReadsOnFromWhereTheFileStandsWhenItRefusesTheLastPosition)
{
    support::FailingFiles files;
    QvkFile file = open(iFile::readAccess);
    GrowString text;
    ASSERT_TRUE(file.read(text, 1));
    files.failAll(support::FileOperation::seek);
    EXPECT_FALSE(file.readAt(0, text, 1));
    EXPECT_TRUE(file.readAt(0xFFFFFFFF, text, 2));
    EXPECT_EQ(text.view(), "ld");
}

TEST_F(QvkFileTest, KeepsTheTargetWhateverFails)
{
    support::FailingFiles files;
    for (unsigned n = 1;; ++n) {
        writeFile(temporary, "stale");
        files.failNth(n);
        QvkFile file = open();
        bool const saved = file.write(bytes("new"), 3) && file.close();
        ASSERT_EQ(saved, files.failures() == 0) << n;
        EXPECT_EQ(readFile(target), saved ? "new" : "old");
        if (saved) {
            EXPECT_EQ(files.count(support::FileOperation::close), 1u);
            break;
        }
        bool const writeFailed = files.count(support::FileOperation::remove) > 0;
        EXPECT_NE(fileExists(temporary), writeFailed);
    }
}

}  // namespace
