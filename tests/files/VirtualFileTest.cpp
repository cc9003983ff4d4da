/*
 * Checks files that are made of fixed-size blocks in memory. Download stands for a file whose
 * blocks arrive one at a time: reads that touch an absent block wait for it, then give up with
 * nothing. The PartialFile tests store such blocks as records on disk, beside an index that tells
 * which record holds which block, and load them into a second object. The MemoryFile tests cover
 * the writable kind, which adds blocks as it grows, alone, around an existing buffer and through
 * the file service.
 */
#include "ruv/misc/files/MemoryFile.h"
#include "ruv/misc/files/MemoryFileProvider.h"

#include "ruv/misc/config/RegistryConfig.h"
#include "tests/support/Blocking.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <gmock/gmock.h>

namespace {

using namespace std::string_literals;
using support::bytes;
using support::readFile;
using support::writeFile;

Qv::Ptr<ByteBufferImpl> block(std::string_view contents)
{
    return Qv::makePtr<ByteBufferImpl>(reinterpret_cast<unsigned char const*>(contents.data()), contents.size(),
                                       ByteBufferImpl::kUnaligned);
}

std::string readAt(iFile& file, std::uint64_t offset, unsigned count)
{
    // Only the bytes that were reported as read are kept, so a refused read shows as "" and an
    // unfilled byte as "?".
    std::string contents(count, '?');
    contents.resize(file.readAt(offset, contents.data(), count));
    return contents;
}

/// Ten bytes in blocks of four.
class Download : public VirtualFileBase {
public:
    Download() : VirtualFileBase(4)
    {
        setBlockCount(3);
        setSize(10);
    }

    WispenString<wchar_t> getFileName() const override { return L"download"; }

    using VirtualFileBase::installBlock;
};

TEST(VirtualFile, WakesEveryReaderOfABlockWhenItArrives)
{
    Download file;
    // Only the first 4 of these bytes belong to the block. The reads start at 2 and take "cd" from
    // it, then need "ef" from block 1, which isn't there yet.
    file.installBlock(0, block("abcd and too much"));
    auto const read = [&file] { EXPECT_EQ(readAt(file, 2, 4), "cdef"); };
    std::thread first = support::startBlocked(read);
    std::thread second = support::startBlocked(read);
    file.installBlock(1, block("efgh"));
    first.join();
    second.join();
}

TEST(VirtualFile, ReadsAllOrNothing)
{
    Download file;
    file.installBlock(2, block("ij"));
    support::CapturedLog log;
    char buffer[4];
    ASSERT_TRUE(file.positionAt(8));
    // Only 2 bytes are left from position 8. Asking for 3 gives none and leaves the position
    // alone, so the next read can still take both.
    EXPECT_EQ(file.read(buffer, 3), 0u);
    EXPECT_EQ(log.take(), "block still partial!!!\n");
    EXPECT_EQ(file.read(buffer, 2), 2u);
    EXPECT_EQ(file.getPosition(), 10u);
    // This offset lies in block 2^32 + 2. An index cut to 32 bits would find block 2, which is
    // present.
    EXPECT_EQ(readAt(file, (std::uint64_t{4} << 32) + 8, 1), "");
    EXPECT_EQ(log.take(), "block still missing!!!\n");
}

TEST(VirtualFile, GivesUpOnABlockThatNeverComes)
{
    GlobalConfig().setValue("showHttpDebug", 1);
    Download file;
    file.installBlock(0, block("abcd"));
    support::CapturedLog log;
    EXPECT_EQ(readAt(file, 2, 4), "");
    EXPECT_THAT(log.text(),
                testing::MatchesRegex("Wait for [0-9]+\\.[0-9]ms, result \\(1\\)\nblock still missing!!!\n"));
}

class PartialFile : public testing::Test {
protected:
    // A record is the 4 bytes of a block and a 32-byte trailer, with little-endian numbers: the
    // kind at 0, the block's offset in the file at 8, the block count at 16 and the file's size,
    // 10, at 24.
    static std::string record(std::string const& contents, std::string const& position,
                              std::string const& count = "03000000", std::string const& kind = "02")
    {
        return contents +
               bytes(kind + "000000 00000000" + position + "00000000000000" + count + "00000000 0A00000000000000");
    }

    WispenString<wchar_t> const path = support::scratchPath(L"partial");
    WispenString<wchar_t> const indexPath = path + L".ix";
};

TEST_F(PartialFile, StoresBlocksForALaterRunToLoadOneByOne)
{
    Download first;
    // Blocks can't be stored until loadFromPartialFile has named the place.
    EXPECT_FALSE(first.writeBlock(0, 0, block("abcd")));
    first.loadFromPartialFile(path);
    first.saveIndex();
    EXPECT_TRUE(first.writeBlock(8, 2, block("ij")));
    EXPECT_TRUE(first.writeBlock(0, 0, block("abcd")));
    EXPECT_FALSE(first.writeBlock(4, 1, nullptr));
    EXPECT_FALSE(first.writeBlock(12, 3, block("mnop")));
    EXPECT_EQ(readFile(path), record("ij\0\0"s, "08") + record("abcd", "00"));
    // After 64 bytes of header comes one record number for each block: block 0 is in record 1,
    // block 1 in none and block 2 in record 0. The index was saved before the blocks were written,
    // so writeBlock has to keep it up to date.
    EXPECT_EQ(readFile(indexPath),
              bytes("01000000 03000000 04000000") + std::string(52, '\0') + bytes("01000000 FFFFFFFF 00000000"));

    Download second;
    second.loadFromPartialFile(path);
    EXPECT_FALSE(second.getBufferAt(0));
    EXPECT_TRUE(second.readBlock(0));
    EXPECT_EQ(readAt(second, 0, 4), "abcd");
    // Block 0 is already loaded, block 1 was never stored, and 3 is beyond the last block.
    for (unsigned index : {0, 1, 3})
        EXPECT_FALSE(second.readBlock(index)) << index;

    writeFile(path, "ij");
    EXPECT_FALSE(second.readBlock(2));
    EXPECT_FALSE(second.getBufferAt(8));
}

TEST_F(PartialFile, RebuildsFromTheRecordsWithoutASoundIndex)
{
    // Each record sizes the tables, and a smaller count drops the blocks beyond it. Counts that swing between 1 and
    // 2^22 thousands of times take no longer than the records themselves.
    std::string swings;
    for (int i = 0; i < 5000; ++i)
        swings += record("wxyz", "00", "00004000") + record("wxyz", "00", "01000000");
    struct Case {
        std::string stored;
        std::string contents;
        std::string entries;
    };
    // In the first case block 0 comes from record 3 and block 1 from record 1; offset 0xF0 lies
    // outside two blocks, and the excessive count in record 4 ends the scan, so "late" isn't seen.
    // In the second, "efgh" is lost when the count drops to 1 and doesn't return when it grows;
    // "abcd" follows 1 + 10,000 records, so its number is 10,001, or 0x2711.
    Case const cases[] = {
        {record("old ", "00", "02000000", "01") + record("efgh", "04", "02000000") + record("far ", "F0", "02000000") +
             record("abcd", "00", "02000000") + record("huge", "00", "01000001") + record("late", "04"),
         "abcdefgh", bytes("03000000 01000000")},
        {record("efgh", "04", "02000000") + swings + record("abcd", "00", "02000000"), "abcd",
         bytes("11270000 FFFFFFFF")},
    };
    for (auto const& [stored, contents, entries] : cases) {
        writeFile(path, stored);
        // An empty index, a single byte and a full-length header of wrong values must each lead to
        // a rebuild.
        for (std::string const& index : {""s, "\1"s, std::string(64, '\2')}) {
            writeFile(indexPath, index);
            Download file;
            file.loadFromPartialFile(path);
            EXPECT_EQ(readAt(file, 0, 4) + readAt(file, 4, 4), contents);
            EXPECT_TRUE(file.isLastBlock(1));
            file.saveIndex();
            EXPECT_EQ(readFile(indexPath).substr(64), entries);
        }
    }
}

TEST_F(PartialFile, ATornWriteMisplacesNoLaterRecord)
{
    support::FailingFiles files;
    for (unsigned failing : {1, 2}) {
        writeFile(path, "");
        writeFile(indexPath, "");
        Download file;
        file.loadFromPartialFile(path);
        files.failNth(failing, support::FileOperation::write);
        EXPECT_FALSE(file.writeBlock(0, 0, block("abcd")));
        EXPECT_TRUE(file.writeBlock(4, 1, block("efgh")));
        // Records are found by number, so leftover bytes of the failed one would shift all that
        // follow. The next record has to start at 0 again.
        EXPECT_EQ(readFile(path), record("efgh", "04"));
        EXPECT_FALSE(file.readBlock(0));
        EXPECT_TRUE(file.readBlock(1));
    }
}

TEST(MemoryFile, AppendsPatchesAndLeavesHoles)
{
    MemoryFile file(4u);
    // With no blocks, a count less one would wrap round to exactly this index.
    EXPECT_FALSE(file.isLastBlock(0xFFFFFFFF));
    EXPECT_TRUE(file.write("abc", 3) && file.write("def", 3));
    EXPECT_TRUE(file.writeAt(0, "A", 1) && file.writeAt(4, "E", 1));
    EXPECT_EQ(file.getSize(), 6u);
    EXPECT_TRUE(file.writeAt(7, "h", 1) && file.writeAt(14, "o", 1));
    // Offset and length add up to 1 after wrapping, so the end must not be trusted as a plain sum.
    EXPECT_FALSE(file.writeAt(~std::uint64_t{0}, "xx", 2));
    EXPECT_EQ(file.getSize(), 15u);
    EXPECT_EQ(readAt(file, 0, 8), "AbcdEf\0h"s);
    EXPECT_EQ(readAt(file, 12, 3), "\0\0o"s);
    // Byte 7 exists, but byte 8 is in block 2, which was never written. Gaps inside a written
    // block read as zeros instead.
    EXPECT_EQ(readAt(file, 7, 2), "");
}

TEST(MemoryFile, SharesTheBufferThatItWraps)
{
    auto const buffer = block("abcd");
    buffer->setUsed(2);
    MemoryFile file(buffer);
    EXPECT_EQ(file.getSize(), 2u);
    // "CD" fills the wrapped buffer to its capacity of 4, and "E" goes into a further block.
    EXPECT_TRUE(file.writeAt(2, "CDE", 3));
    EXPECT_EQ(buffer->getUsed(), 4u);
    EXPECT_EQ(readAt(file, 0, 5), "abCDE");

    for (auto const& nothing : {Qv::Ptr<ByteBufferImpl>(), block("")}) {
        MemoryFile empty(nothing);
        EXPECT_FALSE(empty.getBufferAt(0));
        EXPECT_EQ(empty.getBlockSize(), 32768u);
    }
}

TEST(MemoryFile, APooledBlockTakesNoMoreThanTheBlockSize)
{
    constexpr unsigned kBlockSize = 2 << 20;
    // Released at once, this larger buffer can be handed out again for the file's first block; the
    // assertion on getSize makes sure that it was. Its spare 100 bytes must stay unused, or "b"
    // would land in block 0 instead of block 1.
    block(std::string(kBlockSize + 100, 'x'));
    MemoryFile file(kBlockSize);
    EXPECT_TRUE(file.writeAt(kBlockSize - 1, "ab", 2));
    ASSERT_GT(file.getBufferAt(0)->getSize(), kBlockSize);
    EXPECT_EQ(readAt(file, kBlockSize - 2, 3), "\0ab"s);
}

TEST(MemoryFile, CanBeReadWhileItGrows)
{
    MemoryFile file(3u);
    std::jthread const writer([&file] {
        for (int n = 0; n < 2000; ++n)
            EXPECT_TRUE(file.write("x", 1));
    });
    // Each read asks for just the size last reported, so a size that grew before its byte was in
    // place would fail here.
    for (std::uint64_t size = 0; size < 2000; size = file.getSize())
        ASSERT_EQ(readAt(file, 0, size), std::string(size, 'x'));
}

TEST(MemoryFile, EachOpenThroughTheFileServiceGivesAFreshOne)
{
    auto const name = MemoryFile::makeVirtualFileName(L"notes");
    EXPECT_EQ(name, L"Virtual:MemoryFile notes");
    auto const file = OS().files().openFile(name, iFile::writeAccess, {}, {}, iFile::kNoFlags);
    ASSERT_TRUE(file && file->write("a", 1));
    EXPECT_TRUE(OS().files().fileExists(name));
    auto const& provider = MemoryFileProvider::instance();
    // The name leads to no existing object: the file opened above holds a byte, yet the provider
    // reports 0.
    EXPECT_EQ(provider.getFileSize(name), 0u);
    EXPECT_EQ(provider.getInfo(name).size, 0u);
    EXPECT_EQ(provider.getFileAttributes(name), iFileManager::fileAttribute);
    EXPECT_EQ(MemoryFile::makeVirtualFileName(L""), L"Virtual:MemoryFile ");
}

}  // namespace
