#include "ruv/misc/persist/InputStream.h"

#include "ruv/misc/core/Exception.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

using namespace support;
using Qv::Exception::LogicError;

namespace {

void expectToReadABCD(InputStream& stream)
{
    unsigned char run[3] = {};
    EXPECT_TRUE(stream.isValid());
    stream.skipBytes(1);
    EXPECT_EQ(stream.readUChars(2, run), 2u);
    EXPECT_STREQ(reinterpret_cast<char const*>(run), "bc");
    EXPECT_EQ(stream.readUChar(), 'd');
    stream.reset();
    EXPECT_EQ(stream.readUChar(), 'a');
}

TEST(BufferInputStream, ReadsItsBufferOrElseZeros)
{
    BufferInputStream stream(reinterpret_cast<unsigned char const*>("abcd"));
    expectToReadABCD(stream);

    BufferInputStream none;
    none.skipBytes(1);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.readUChar(), 0);
    EXPECT_EQ(none.readUChars(1, nullptr), 0u);
}

TEST(SimpleFileInputStream, ThrowsWithoutMovingWhenAReadWouldPassTheEnd)
{
    writeFile(scratchPath(L"data"), "abcd");
    SimpleFileInputStream stream(WispenString<char>((scratchFolder() / "data").c_str()));
    expectToReadABCD(stream);

    unsigned char run[4];
    EXPECT_THROW(stream.readUChars(4, run), LogicError);
    EXPECT_THROW(stream.skipBytes(0xFFFF'FFFF), LogicError);
    EXPECT_EQ(stream.readUChar(), 'b');
    stream.skipBytes(2);
    EXPECT_THROW(stream.readUChar(), LogicError);
}

TEST(SimpleFileInputStream, KeepsItsBytesUnlessAnotherFileDeliversSome)
{
    SimpleFileInputStream stream(writeFile(scratchPath(L"first"), "xy"));
    stream.skipBytes(1);
    stream.open(scratchPath(L"missing"));
    EXPECT_EQ(stream.readUChar(), 'y');
    stream.open(writeFile(scratchPath(L"second"), "abcd"));
    expectToReadABCD(stream);
}

TEST(SimpleFileInputStream, IsNotValidOnAMissingOrEmptyFile)
{
    for (auto const& path : {scratchPath(L"missing"), writeFile(scratchPath(L"empty"), "")}) {
        SimpleFileInputStream stream(path);
        EXPECT_FALSE(stream.isValid());
        EXPECT_THROW(stream.skipBytes(0), LogicError);
    }
}

}  // namespace
