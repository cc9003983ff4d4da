/*
 * Checks how RiffFileReader steps through chunk headers in a scratch file, giving each code as a
 * little-endian number and each size rounded up to even.
 */
#include "ruv/misc/files/RiffFileReader.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

namespace {

using namespace std::string_view_literals;

// The first chunk declares 7 bytes and is followed by a pad byte, so its size reads as 8; the
// second declares 0x108 and has no data.
constexpr auto kChunks = "abcd\7\0\0\0seven.._"
                         "WXYZ\10\1\0\0"sv;

RiffFileReader readerOf(std::string_view bytes)
{
    return RiffFileReader(OS().files().openFile(support::writeFile(support::scratchPath(L"riff"), bytes),
                                                iFile::readAccess, iFile::eOpenBehaviour::openExisting,
                                                iFile::eShareMode::read, iFile::kNoFlags));
}

TEST(RiffFileReader, WalksPaddedChunks)
{
    auto reader = readerOf(kChunks);
    std::uint32_t size = 0;
    EXPECT_EQ(reader.readNextFourCCAndSize(size), 0x64636261u);
    EXPECT_EQ(size, 8u);
    EXPECT_TRUE(reader.fileSeekFwd(size));
    EXPECT_EQ(reader.readNextFourCCAndSize(size), 0x5A595857u);
    EXPECT_EQ(size, 0x108u);

    // At a clean end the caller's size is still rounded, 3 to 4, although no code comes back.
    size = 3;
    EXPECT_EQ(reader.readNextFourCCAndSize(size), RiffFileReader::kNoCode);
    EXPECT_EQ(size, 4u);
}

TEST(RiffFileReader, LeavesTheSizeAloneAtAHeaderThatIsCutShort)
{
    // Each cut leaves part of an eight-byte header, and the odd starting size would show any
    // rounding.
    for (std::size_t kept = 1; kept < 8; ++kept) {
        SCOPED_TRACE(kept);
        std::uint32_t size = 0x11111111;
        EXPECT_EQ(readerOf(kChunks.substr(0, kept)).readNextFourCCAndSize(size), RiffFileReader::kNoCode);
        EXPECT_EQ(size, 0x11111111u);
    }
    EXPECT_EQ(readerOf("ab").readNextFourCC(), 0x6261u);
    EXPECT_EQ(RiffFileReader(nullptr).readNextFourCC(), RiffFileReader::kNoCode);
}

}  // namespace
