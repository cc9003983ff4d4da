#include "ruv/misc/core/BitReader.h"

#include "tests/support/Test.h"

namespace {

Qv::Ptr<ByteBufferImpl> bufferOf(std::initializer_list<unsigned char> bytes)
{
    return Qv::makePtr<ByteBufferImpl>(bytes.begin(), bytes.size(), ByteBufferImpl::kUnaligned);
}

TEST(BitReader, ReadsEveryFieldOfAWord)
{
    constexpr std::uint64_t kWord = 0xABCD'EF01'2345'6789;
    auto const buffer = bufferOf({0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67, 0x89});
    for (int start = 0; start < 64; ++start) {
        for (int end = start + 1; end <= 64; ++end) {
            BitReader reader(buffer);
            unsigned value = 0;
            ASSERT_TRUE(reader.skipBits(start) && reader.getInUnsigned(end - start, value));
            ASSERT_EQ(value, static_cast<unsigned>(kWord << start >> (64 - (end - start)))) << start << '-' << end;
            ASSERT_EQ(reader.bitPos(), static_cast<unsigned>(end));
            ASSERT_EQ(reader.atByteBoundary(), end % 8 == 0);
        }
    }
}

TEST(BitReader, SkippingBytesKeepsTheRestOfTheCurrentOne)
{
    auto const buffer = bufferOf({0xAB, 0xCD, 0xEF});
    BitReader reader(buffer);
    int value = 0;
    EXPECT_TRUE(reader.getInInt(4, value));
    EXPECT_EQ(value, 0xA);
    reader.skipBytes(1);
    EXPECT_TRUE(reader.getInInt(12, value));
    EXPECT_EQ(value, 0xBEF);
    EXPECT_EQ(reader.bytePos(), 3u);
}

TEST(BitReader, FailsAtTheEndAndFollowsThePointerToMore)
{
    auto buffer = bufferOf({0xAB});
    BitReader reader(buffer);
    unsigned value = 0;
    EXPECT_FALSE(reader.getInUnsigned(12, value));
    EXPECT_EQ(value, 0xABu);
    EXPECT_TRUE(reader.getInUnsigned(-1, value));
    EXPECT_EQ(value, 0u);

    buffer = nullptr;
    EXPECT_FALSE(reader.skipBits(1));
    buffer = bufferOf({0x00, 0xCD});
    EXPECT_TRUE(reader.getInUnsigned(8, value));
    EXPECT_EQ(value, 0xCDu);
}

}  // namespace
