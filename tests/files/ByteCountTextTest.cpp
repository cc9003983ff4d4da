#include "ruv/misc/core/ByteCountText.h"

#include "tests/support/Test.h"

namespace {

TEST(BytesAsString, ChangesItsUnitAtEachPowerOf1024)
{
    struct Case {
        unsigned long bytes;
        wchar_t const* whole;
        wchar_t const* withDecimal;
    };
    for (auto const& [bytes, whole, withDecimal] : {Case{0, L"0 bytes", L"0 bytes"},
                                                    {1023, L"1023 bytes", L"1023 bytes"},
                                                    {1024, L"1 KB", L"1 KB"},
                                                    {(1ul << 20) - 1, L"1023 KB", L"1023 KB"},
                                                    {3ul << 19, L"1 MB", L"1.5 MB"},
                                                    {(1ul << 30) - 1, L"1023 MB", L"1024.0 MB"},
                                                    {1ul << 30, L"1 GB", L"1.0 GB"},
                                                    {1ul << 40, L"1 TB", L"1.0 TB"},
                                                    {1ul << 63, L"8388608 TB", L"8388608.0 TB"}}) {
        EXPECT_EQ(bytesAsString(bytes, false), whole);
        EXPECT_EQ(bytesAsString(bytes, true), withDecimal);
    }
}

}  // namespace
