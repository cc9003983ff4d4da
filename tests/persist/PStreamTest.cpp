#include "ruv/misc/persist/PStream.h"

#include "ruv/misc/core/BufferQueue.h"
#include "ruv/misc/core/ColourData.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"

using namespace support;

namespace {

TEST(PStream, WritesByteRunsTerminatedCountedOrRaw)
{
    struct Case {
        char const* text;
        unsigned length;
        bool counted, raw;
        char const* stored;
    };
    for (Case const& c : std::initializer_list<Case>{
             {"abc", 0, false, false, "'abc' 00"},
             {"abc", 2, false, false, "'ab' 00"},
             {"abc", 0, true, false, "03000000 'abc'"},
             {"abc", 0, false, true, "'abc'"},
             {"abc", 0, true, true, "'abc'"},
             {"", 0, true, false, "00000000"},
             {"", 0, false, false, "00"},
             {nullptr, 0, false, false, "00"},
             {nullptr, 5, true, false, "05000000"},
         }) {
        SCOPED_TRACE(c.stored);
        auto const write = [&](PStream& stream) {
            EXPECT_EQ(stream.writeBinary(reinterpret_cast<unsigned char const*>(c.text), c.length, c.counted, c.raw),
                      c.text != nullptr);
        };
        EXPECT_EQ(packedBy(write), bytes(c.stored));
    }
}

TEST(PStream, ReadsBackWhatItWroteAndFailsAtEveryTruncation)
{
    std::string const stored = packedBy([](PStream& stream) { stream << short{-7} << "title" << 0.25; });
    for (std::size_t kept = 0; kept <= stored.size(); ++kept) {
        SCOPED_TRACE(kept);
        auto stream = streamOver(stored.substr(0, kept));
        short number = 1;
        WispenString<char> text = "unread";
        double scale = 1;
        stream >> number >> text >> scale;
        EXPECT_EQ(number, kept >= 2 ? -7 : 0);
        EXPECT_EQ(text, kept >= 8 ? "title" : "");
        EXPECT_EQ(scale, kept == 16 ? 0.25 : 0);
        EXPECT_EQ(stream.errorText.view().starts_with("Unexpected EOF."), kept < 16);
        EXPECT_TRUE(stream.streamFile->eof());
    }
}

TEST(BufferPStream, HoldsABlockFromItsReadOffsetToItsEnd)
{
    auto block =
        Qv::makePtr<ByteBufferImpl>(reinterpret_cast<unsigned char const*>("abcde"), 5u, ByteBufferImpl::kUnaligned);
    Qv::BufferQueue queue;
    queue.addBuffer(block);
    ASSERT_TRUE(queue.readData(2));

    BufferPStream stream(block);
    char first = 0;
    stream >> first;
    EXPECT_EQ(first, 'c');
    auto const data = stream.getData();
    EXPECT_EQ(std::string(data->getBuffer(), data->getBuffer() + data->getUsed()), "cde");
    EXPECT_EQ(stream.streamFile->position(), 1u);
    EXPECT_NE(stream.streamFile->take(2), nullptr);
    EXPECT_TRUE(stream.streamFile->eof());
}

std::string const kStoredColour = bytes("02000000 0000000000005E40 000000000000F03F 000000000000E03F 000000000000D03F");

TEST(StoredColour, IsItsSpaceAndFourDoubles)
{
    ColourData const colour(120, 1, 0.5, ColourSpace::hsv, 0.25);
    EXPECT_EQ(packedBy([&](PStream& stream) { colour.pack(stream); }), kStoredColour);

    auto stream = streamOver(kStoredColour + packedBy([](PStream& to) { ColourData().pack(to); }));
    ColourData read;
    read.unpack(stream, ColourData::kStreamRevision);
    EXPECT_EQ(read, colour);
    read.unpack(stream, ColourData::kStreamRevision);
    EXPECT_EQ(read, ColourData());
    EXPECT_FALSE(stream.failed());
}

TEST(StoredColour, ChangesNothingWhenCutShortOrOfAnotherRevision)
{
    ColourData const before(0.1, 0.2, 0.3);
    ColourData colour = before;
    auto cut = streamOver(kStoredColour.substr(0, 35));
    colour.unpack(cut, ColourData::kStreamRevision);
    EXPECT_EQ(cut.errorText.view(), "Unexpected EOF.");

    auto whole = streamOver(kStoredColour);
    colour.unpack(whole, 2);
    EXPECT_EQ(whole.errorText.view(), "Unknown revision while unpack ColourData!");
    EXPECT_EQ(colour, before);
}

}  // namespace
