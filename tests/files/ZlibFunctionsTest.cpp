/*
 * Checks compression and inflation against byte strings worked out in advance and against zlib
 * itself. zlibCompress puts a four-byte big-endian length before a zlib stream, and zlibUncompress
 * reads that form back; zlibInflate takes a bare stream, with or without the zlib header and
 * checksum, and zlibInflateGZIP a gzip member. The helper contents turns a null result into
 * nullopt, which keeps a failure apart from an empty result.
 */
#include "ruv/misc/files/ZlibFunctions.h"

#include "ruv/misc/core/ByteBufferImpl.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"

#define ZLIB_CONST
#include <zlib.h>

#include <optional>

namespace {

using namespace QvDataCompression;
using support::bytes;

Qv::Ptr<iMemHolder> block(std::string_view contents)
{
    return Qv::makePtr<ByteBufferImpl>(reinterpret_cast<unsigned char const*>(contents.data()), contents.size(),
                                       ByteBufferImpl::kUnaligned);
}

std::optional<std::string> contents(Qv::Ptr<iMemHolder> const& data)
{
    if (!data)
        return std::nullopt;
    return std::string(reinterpret_cast<char const*>(data->getBuffer()), data->getUsed());
}

TEST(Zlib, FramesAStreamWithItsLength)
{
    // Levels outside 0 to 9 give the same bytes as -1, zlib's default.
    for (int level : {-1, 12, -2})
        EXPECT_EQ(contents(zlibCompress(block("abc"), level)), bytes("00000003 789C 4B4C4A0600 024D0127"));
    // Level 0 stores the text: 01 marks the final block, 0300 is its length and FCFF that length's
    // complement.
    EXPECT_EQ(contents(zlibCompress(block("abc"), 0)), bytes("00000003 7801 01 0300 FCFF 'abc' 024D0127"));
    EXPECT_FALSE(zlibCompress(block(""), 1));
    EXPECT_FALSE(zlibCompress(nullptr, 1));
}

TEST(Zlib, TakesTheStoredLengthAsAHint)
{
    std::string const original(3'000'000, 'z');
    std::string const stream = contents(zlibCompress(block(original), 9))->substr(4);
    // Too small, exact or far too large, the stored length changes neither the result nor the size
    // of its buffer. Only a length with the top bit set is refused, below.
    for (char const* length : {"00000000", "00000002", "002DC6C0", "7FFFFFFF"}) {
        auto const result = zlibUncompress(block(bytes(length) + stream));
        ASSERT_TRUE(contents(result) == original) << length;
        EXPECT_EQ(result->getSize(), original.size());
    }
    EXPECT_FALSE(zlibUncompress(block(bytes("80000000") + stream)));
    EXPECT_TRUE(contents(zlibInflate(block(stream))) == original);
    // Without the 2 bytes of header and the 4 of checksum, what is left is raw deflate data, which
    // is taken as well.
    EXPECT_TRUE(contents(zlibInflate(block(stream.substr(2, stream.size() - 6)))) == original);
}

TEST(Zlib, RefusesAStreamThatIsCutOrDamaged)
{
    std::string const framed = bytes("00000003 789C 4B4C4A0600 024D0127");
    for (std::size_t kept = 0; kept < framed.size(); ++kept)
        EXPECT_FALSE(zlibUncompress(block(framed.substr(0, kept)))) << kept;
    for (std::size_t kept = 3; kept < framed.size() - 4; ++kept)
        EXPECT_FALSE(zlibInflate(block(framed.substr(4, kept)))) << kept;
    // 07 opens a block of the reserved type 3. The last two inputs carry a checksum that is one
    // too high, behind a header that hasZlibHeader knows and one that it doesn't.
    for (char const* input : {"", "07", "789C 4B4C4A0600 024D0128", "785E 4B4C4A0600 024D0128"})
        EXPECT_FALSE(zlibInflate(block(bytes(input)))) << input;
    EXPECT_FALSE(zlibInflate(nullptr));
}

TEST(Zlib, RecognisesThreeHeaders)
{
    for (char const* input : {"780100", "789C00", "78DA00"})
        EXPECT_TRUE(hasZlibHeader(block(bytes(input)))) << input;
    // Two bytes alone are too few, even if they are right. 785E is a valid zlib header that
    // zlibInflate reads, but it isn't among the three known here.
    for (char const* input : {"789C", "785E00", "799C00"})
        EXPECT_FALSE(hasZlibHeader(block(bytes(input)))) << input;
    EXPECT_FALSE(hasZlibHeader(nullptr));
}

/// What zlib itself makes of `input` at this level and window; a negative window gives raw deflate data.
std::string deflated(std::string const& input, int level, int windowBits)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // With room for the worst case, a single call with Z_FINISH can complete the stream.
    std::string output(deflateBound(&stream, input.size()), '\0');
    stream.next_in = reinterpret_cast<unsigned char const*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<unsigned char*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    output.resize(stream.total_out);
    deflateEnd(&stream);
    return output;
}

TEST(Zlib, InflatesWhatZlibWritesAtEveryLevelAndWindow)
{
    std::string original;
    for (int line = 0; line < 400; ++line)
        original += "line " + std::to_string(line * line % 97) + " of the sample\n";
    for (int level = Z_NO_COMPRESSION; level <= Z_BEST_COMPRESSION; ++level) {
        for (int windowBits = 9; windowBits <= MAX_WBITS; ++windowBits) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", window " << windowBits);
            std::string const stream = deflated(original, level, windowBits);
            EXPECT_TRUE(contents(zlibInflate(block(stream))) == original);
            // The missing byte belongs to the checksum, so all the text is there and the stream
            // must still be refused.
            EXPECT_FALSE(zlibInflate(block(stream.substr(0, stream.size() - 1))));
            EXPECT_TRUE(contents(zlibInflate(block(deflated(original, level, -windowBits)))) == original);
        }
    }
}

TEST(Zlib, ReadsEveryHeaderThatZlibAcceptsAsZlib)
{
    std::string const body = bytes("4B4C4A0600 024D0127");  // "abc" and its checksum.
    for (unsigned header = 0; header <= 0xFFFF; ++header) {
        unsigned char const method = header >> 8;
        unsigned char const flags = header & 0xFF;
        // The low four bits name the method, the high four the window less 8, and the two bytes
        // read as one number must divide by 31: 0x785E is 31 * 994.
        bool const accepted = (method & 0x0F) == Z_DEFLATED && (method >> 4) <= MAX_WBITS - 8 && header % 31 == 0 &&
                              (flags & 0x20) == 0;  // A preset dictionary is never at hand.
        std::string const stream = std::string{char(method), char(flags)} + body;
        EXPECT_EQ(contents(zlibInflate(block(stream))) == "abc", accepted) << std::hex << header;
    }
    EXPECT_EQ(contents(zlibInflate(block(bytes("785E 4B4C4A0600 024D0127")))), "abc");
    EXPECT_EQ(contents(zlibInflate(block(bytes("4889 4B4C4A0600 024D0127")))), "abc");
}

TEST(Zlib, DrainsRawDataAfterTheInputIsUsedUp)
{
    EXPECT_EQ(contents(zlibInflate(block(bytes("4B4C1C05030000")))), std::string(375, 'a'));
    // An empty stream gives an empty block, not null.
    EXPECT_EQ(contents(zlibInflate(block(bytes("0300")))), "");
}

TEST(Zlib, CountsWhatAGzipMemberReallyYields)
{
    std::string const member = bytes("1F8B0800 00000000 0003 4B4C4A0600 C2412435 03000000");
    EXPECT_EQ(contents(zlibInflateGZIP(block(member))), "abc");
    // The first byte is gone, so this is no gzip member, and the result is empty rather than null.
    EXPECT_EQ(contents(zlibInflateGZIP(block(member.substr(1)))), "");
    // The last four bytes are read as the length, whatever they are: zero gives null, while the
    // huge value below still yields 3 bytes in a modest buffer.
    EXPECT_FALSE(zlibInflateGZIP(block(member + bytes("00000000"))));
    EXPECT_FALSE(zlibInflateGZIP(block("abc")));

    auto const overstated = zlibInflateGZIP(block(member + bytes("FFFFFFFF")));
    ASSERT_EQ(contents(overstated), "abc");
    EXPECT_LT(overstated->getSize(), 30'000u);
}

TEST(Zlib, GivesNullWhenMemoryRunsOut)
{
    auto const input = block(bytes("4B4C1C05030000"));
    Qv::Ptr<iMemHolder> result;
    // Each round allows one allocation more, so that each one in turn is the first to fail. The
    // loop ends at the first result, which has to be whole.
    for (std::size_t allowance = 0; !result; ++allowance) {
        support::FailingAllocator const allocator(allowance);
        result = zlibInflate(input);
    }
    EXPECT_EQ(result->getUsed(), 375u);
}

}  // namespace
