#include "ruv/misc/persist/StreamFile.h"

#include "ruv/misc/core/GrowString.h"
#include "ruv/misc/persist/ScopedStreamFile.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/ForwardingThreads.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <filesystem>
#include <random>

using namespace support;

namespace {

constexpr unsigned kMiB = 1 << 20;

class StreamFileTest : public testing::Test {
protected:
    void openForReading(std::string_view stored)
    {
        ASSERT_TRUE(file.create(writeFile(path, stored), StreamFile::kRead));
    }
    void openForWriting() { ASSERT_TRUE(file.create(path, StreamFile::kWrite)); }
    static bool temporaryExists() { return std::filesystem::exists(scratchFolder() / "edit.TMP"); }

    WispenString<wchar_t> const path = scratchPath(L"edit");
    StreamFile file;
};

TEST_F(StreamFileTest, StoresValuesLittleEndianOnlyWhenFlushed)
{
    writeFile(path, "old");
    openForWriting();
    EXPECT_EQ(file.getFileName(), path + L".TMP");
    file.setCookedChar('a');
    file.setShort(-2);
    file.setUnsignedShort(258);
    file.setLong(-3);
    file.setUnsignedLong(1);
    file.setInt64(-4);
    file.setUnsignedInt64(1);
    file.setFloat(1);
    file.setDouble(-2);
    EXPECT_EQ(readFile(path), "old");

    EXPECT_TRUE(file.flush());
    EXPECT_EQ(readFile(path), bytes("'a' FEFF 0201 FDFFFFFF 01000000 FCFFFFFFFFFFFFFF 0100000000000000"
                                    "0000803F 00000000000000C0"));
    EXPECT_FALSE(temporaryExists());
    EXPECT_FALSE(file.valid());
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_FALSE(file.flush());
}

TEST_F(StreamFileTest, LeavesTheTargetAndItsTemporaryFileWhenNeverFlushed)
{
    writeFile(path, "old");
    openForWriting();
    file.setLong(1);
    file.close();
    EXPECT_EQ(readFile(path), "old");
    EXPECT_TRUE(temporaryExists());
}

TEST_F(StreamFileTest, ASecondWriterOfATargetGetsNoFileWhileTheFirstWrites)
{
    writeFile(path, "old");
    openForWriting();
    StreamFile second;
    EXPECT_FALSE(second.create(path, StreamFile::kWrite));  // It would share the first one's temporary file.

    for (int i = 0; i < 100; ++i)
        file.setCookedChar('A');
    EXPECT_TRUE(file.flush());
    EXPECT_EQ(readFile(path), std::string(100, 'A'));
    ASSERT_TRUE(second.create(path, StreamFile::kWrite));
    second.setCookedChar('B');
    EXPECT_TRUE(second.flush());
    EXPECT_EQ(readFile(path), "B");
}

TEST_F(StreamFileTest, FlushesUpToThePositionWithZerosForWhatWasNeverWritten)
{
    for (unsigned const position : {0u, 2u, 4u, 100u, 10'000u}) {
        SCOPED_TRACE(position);
        openForWriting();
        file.write("abcd", 4);
        EXPECT_EQ(file.position(position), position <= 4);
        EXPECT_TRUE(file.flush());
        std::string expected = "abcd";
        expected.resize(position);
        EXPECT_EQ(readFile(path), expected);
    }
}

TEST_F(StreamFileTest, AnyFailingFileOperationLeavesTheWholeOldOrTheWholeNewFile)
{
    FailingFiles files;
    unsigned failedSaves = 0;
    for (unsigned n = 1; n == 1 || files.failures() != 0; ++n) {
        SCOPED_TRACE(n);
        writeFile(path, "old");
        files.failNth(n);
        bool const saved = file.create(path, StreamFile::kWrite) && file.write("newer", 5) && file.flush();
        EXPECT_EQ(readFile(path), saved ? "newer" : "old");
        failedSaves += !saved;
    }
    EXPECT_EQ(failedSaves, 3u) << "The write, the close and the move fail a save; an open is tried again";
}

TEST_F(StreamFileTest, RemovesTheTemporaryFileAfterAFailedWrite)
{
    FailingFiles files;
    files.failAll(FileOperation::write);
    openForWriting();
    file.setLong(1);
    EXPECT_FALSE(file.flush());
    EXPECT_FALSE(temporaryExists());
}

TEST_F(StreamFileTest, RemembersAFailedGrowthUntilTheNextCreate)
{
    for (unsigned const farPosition : {0x8000'0000u, 0xFFFF'FFFEu}) {
        SCOPED_TRACE(farPosition);
        writeFile(path, "old");
        openForWriting();
        file.setLong(1);
        file.position(farPosition);
        EXPECT_FALSE(file.setLong(2));
        EXPECT_FALSE(file.setLong(3));
        EXPECT_FALSE(file.write("x", 1));
        EXPECT_FALSE(file.flush());
        EXPECT_EQ(readFile(path), "old");
        EXPECT_FALSE(temporaryExists());
    }
    openForWriting();
    EXPECT_TRUE(file.setLong(1));
    EXPECT_TRUE(file.flush());
}

TEST_F(StreamFileTest, KeepsTheTargetWhenMemoryRunsOut)
{
    writeFile(path, "old");
    openForWriting();
    file.setLong(1);
    {
        FailingAllocator const exhausted(0);
        EXPECT_FALSE(file.resizeCacheFor(kMiB));
    }
    EXPECT_FALSE(file.setLong(2));
    EXPECT_FALSE(file.flush());
    EXPECT_EQ(readFile(path), "old");
}

TEST_F(StreamFileTest, TriesToOpenForTwoSecondsUnlessTheFileIsMissing)
{
    struct CountedSleep : ForwardingThreads {
        void sleep(std::uint32_t milliseconds) override { total += milliseconds; }
        unsigned total = 0;
    } slept;
    FailingFiles files;
    files.failAll(FileOperation::open);

    EXPECT_FALSE(file.create(path, StreamFile::kRead));
    EXPECT_EQ(slept.total, 0u);
    EXPECT_FALSE(file.create(path, StreamFile::kWrite));
    EXPECT_EQ(files.count(FileOperation::open), 20u);
    EXPECT_EQ(slept.total, 2000u);
}

TEST_F(StreamFileTest, GrowsByDoublingAndReservesNothingReadable)
{
    EXPECT_FALSE(file.position(0));
    for (auto const& [length, capacity] : {std::pair{1u, 4096u}, {4096u, 4096u}, {5000u, 8192u}}) {
        EXPECT_TRUE(file.resizeCacheFor(length));
        EXPECT_EQ(file.cacheCapacity(), capacity);
    }
    EXPECT_EQ(file.take(1), nullptr);
    EXPECT_FALSE(file.resizeCacheFor(0x8000'0001));
}

TEST_F(StreamFileTest, CannotReadAMissingOrEmptyFileNorFlushOneThatItReads)
{
    EXPECT_FALSE(file.create(path, StreamFile::kRead));
    EXPECT_FALSE(file.valid());
    EXPECT_FALSE(file.create(writeFile(path, ""), StreamFile::kRead));
    EXPECT_TRUE(file.valid());

    openForReading("old");
    file.setCookedChar('x');
    EXPECT_FALSE(file.flush());
    EXPECT_EQ(readFile(path), "old");
}

TEST_F(StreamFileTest, ReadsByteRunsAndTexts)
{
    openForReading(bytes("02000000 'ab'  07000000  'cd'  03000000 'e' 00 'f'  'gh' 00  'ij' 00  'kl'"));
    char run[3] = {};
    EXPECT_TRUE(file.readBinary(run, 2, false));
    EXPECT_STREQ(run, "ab");
    EXPECT_FALSE(file.readBinary(run, 2, false));
    EXPECT_TRUE(file.readBinary(run, 2, true));
    EXPECT_STREQ(run, "cd");

    GrowString text;
    EXPECT_TRUE(file.readBinary(text, true));
    EXPECT_TRUE(file.readBinary(text, false));
    EXPECT_EQ(text.view(), bytes("'e' 00 'fgh'"));

    EXPECT_EQ(file.getString(), "ij");
    EXPECT_FALSE(file.eof());
    EXPECT_EQ(file.getString(), "kl");
    EXPECT_TRUE(file.eof());
    EXPECT_EQ(file.getString(), "");
}

TEST_F(StreamFileTest, DeliversNothingOfARunThatPassesTheEnd)
{
    openForReading(bytes("FFFFFFFF 'abc'"));
    for (bool const counted : {true, false}) {
        file.position(0);
        GrowString text;
        EXPECT_FALSE(file.readBinary(text, counted));
        EXPECT_TRUE(text.empty());
        EXPECT_TRUE(file.eof());
    }
    file.position(4);
    std::string run = "wxyz";
    EXPECT_FALSE(file.readBinary(run.data(), 4, true));
    EXPECT_EQ(run, bytes("00000000"));
    EXPECT_EQ(file.cacheCapacity(), 4096u);
}

TEST_F(StreamFileTest, LoadsTheRestOfALargeFileWhenItIsNeeded)
{
    std::string stored(33 * kMiB, '\0');
    stored.replace(32 * kMiB - 2, 4, "seam");
    openForReading(stored);
    EXPECT_EQ(file.contents().size(), 32 * kMiB);
    EXPECT_FALSE(file.cacheForward(kMiB));
    EXPECT_TRUE(file.cacheForward(32 * kMiB + 1));

    file.position(32 * kMiB - 2);
    EXPECT_EQ(file.getString(), "seam");
    EXPECT_FALSE(file.eof());
    file.position(33 * kMiB - 4);
    EXPECT_NE(file.take(4), nullptr);
    EXPECT_TRUE(file.eof());
}

TEST_F(StreamFileTest, BytesThatTheFileNeverDeliveredAreNotThere)
{
    openForReading(std::string(33 * kMiB, 'x'));
    std::filesystem::resize_file(scratchFolder() / "edit", 32 * kMiB + 2);
    file.position(32 * kMiB);
    EXPECT_TRUE(file.holds(2));
    EXPECT_FALSE(file.holds(3));
    int value = 1;
    EXPECT_FALSE(file.get(value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(file.eof());
}

TEST(ScopedStreamFile, AgreesWithAStringThroughRandomWritesMovesAndReads)
{
    ScopedStreamFile file;
    ASSERT_TRUE(file.write("m", 1));
    std::string model = "m";
    std::size_t position = 1;
    std::mt19937 random(1);

    for (int step = 0; step < 20'000; ++step) {
        auto const value = static_cast<unsigned>(random());
        unsigned read = 0;
        switch (random() % 4) {
        case 0:
            position = model.size() + value % 16 - std::min<std::size_t>(model.size(), 10);
            file.position(static_cast<unsigned>(position));
            break;
        case 1:
            ASSERT_EQ(file.get(read), position + 4 <= model.size());
            position = std::max(position, std::min(position + 4, model.size()));
            break;
        default:
            ASSERT_TRUE(value % 2 ? file.setUnsignedLong(value) : file.write(&value, 4));
            model.resize(std::max(model.size(), position + 4));
            model.replace(position, 4, reinterpret_cast<char const*>(&value), 4);
            position += 4;
        }
        ASSERT_EQ(file.position(), position);
    }
    EXPECT_EQ(std::string(file.contents().begin(), file.contents().end()), model);
}

TEST(ScopedStreamFile, DeletesItsFile)
{
    std::filesystem::path name;
    {
        ScopedStreamFile const file;
        EXPECT_TRUE(file.valid());
        name = file.getFileName().view();
        EXPECT_TRUE(exists(name));
    }
    EXPECT_FALSE(exists(name));
}

}  // namespace
