/*
 * Checks number formatting and parsing at their limits. Written floats must read back as the same
 * value. The readers take the longest number at the start of a text and give the caller's fallback
 * if there is none, but differ on overflow: 32-bit integers wrap, while 64-bit integers and floats
 * fall back. The last test pins down the tolerance of TolerantEq.
 */
#include "ruv/platform/base/NumberText.h"

#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/base/TolerantEq.h"
#include "tests/support/Test.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <random>

namespace {

TEST(NumberText, WritesTheExtremeIntegers)
{
    EXPECT_EQ(Qv::StringFromInteger(INT_MIN), "-2147483648");
    EXPECT_EQ(Qv::WStringFromInteger(LONG_MIN), L"-9223372036854775808");
}

TEST(NumberText, WritesTheShortestFloatWithAnExponentOnlyAtTheExtremes)
{
    std::pair<double, char const*> const cases[] = {
        {0, "0"}, {0.1, "0.1"}, {100000, "100000"}, {-1e-6, "-0.000001"}, {1e-7, "1e-07"}, {1e21, "1e+21"}};
    for (auto const& [value, text] : cases)
        EXPECT_EQ(Qv::StringFromFloat(value), text);
}

TEST(NumberText, ReadsBackEveryFloatExactly)
{
    std::mt19937_64 random(1);
    for (int round = 0; round < 20000; ++round) {
        // Random bits, not random numbers, reach all magnitudes, including subnormals. Infinities
        // and NaNs also turn up and are skipped.
        auto const value = std::bit_cast<double>(random());
        if (std::isfinite(value)) {
            ASSERT_EQ(Qv::FloatFromWString(fromUTF8(Qv::StringFromFloat(value)), 0), value);
        }
    }
}

TEST(NumberText, RoundsToDecimalsAndDropsOnlyZerosAfterThePoint)
{
    // With two decimals, 1.999 becomes 2.00 and then "2", and -0.001 rounds to zero and loses its
    // sign. The zeros of 100 stand before the point and stay.
    std::pair<double, wchar_t const*> const cases[] = {{1.5, L"1.5"},      {100, L"100"},  {1.999, L"2"},
                                                       {-0.126, L"-0.13"}, {-0.001, L"0"}, {0, L"0"}};
    for (auto const& [value, text] : cases)
        EXPECT_EQ(Qv::WStringFromFloat(value, 2, true), text);
    EXPECT_EQ(Qv::WStringFromFloat(1.5, 3, false), L"1.500");
    EXPECT_EQ(Qv::WStringFromFloat(100, 0, true), L"100");
    // An enormous count of decimals must neither fail nor change the value.
    EXPECT_EQ(Qv::FloatFromWString(Qv::WStringFromFloat(-DBL_MAX, INT_MAX, false), 0), -DBL_MAX);
}

TEST(NumberText, Wraps32BitNumbers)
{
    EXPECT_EQ(Qv::IntFromWString(L"4294967295", 7), -1);
    EXPECT_EQ(Qv::IntFromWString(L"-2147483648", 7), INT_MIN);
    EXPECT_EQ(Qv::UIntFromString("-1", 7), UINT_MAX);
    // 4294967301 is 2^32 + 5, so 5 is left.
    EXPECT_EQ(Qv::UIntFromString("4294967301", 7), 5u);
}

TEST(NumberText, ReadsTheNumberThatATextBeginsWith)
{
    // The leading zero doesn't make it octal, and the fraction is cut off, not rounded.
    EXPECT_EQ(Qv::IntFromWString(L" \t+012.9x", 7), 12);
    EXPECT_EQ(Qv::Int64FromWString(L" -9223372036854775808 fps", 7), INT64_MIN);
    EXPECT_EQ(Qv::FloatFromWString(L" +.5e1,2", 7), 5.0);
}

TEST(NumberText, GivesTheFallbackForWhatIsNoNumber)
{
    // "information" begins with "inf", yet must not be read as infinity. The last text is a digit
    // outside ASCII.
    for (wchar_t const* text : {L"", L" ", L"-", L"+-1", L"- 1", L"x1", L"nan", L"information", L"\u0661"}) {
        SCOPED_TRACE(toUTF8(text).c_str());
        EXPECT_EQ(Qv::IntFromWString(text, -7), -7);
        EXPECT_EQ(Qv::Int64FromWString(text, -7), -7);
        EXPECT_EQ(Qv::FloatFromWString(text, -7), -7);
    }
    EXPECT_EQ(Qv::Int64FromWString(L"9223372036854775808", 7), 7);
    EXPECT_EQ(Qv::FloatFromWString(L"1e999", 7), 7);
}

TEST(TolerantEq, IsRelativeWithAnAbsoluteFloor)
{
    EXPECT_TRUE(TolerantEq(0.1 + 0.2 - 0.3, 0.0));
    EXPECT_FALSE(TolerantEq(1e-8, 0.0));
    // The difference of 1 is only 1e-15 of the value, while 0.01 in 1e6 is 1e-8 of it and too
    // much.
    EXPECT_TRUE(TolerantEq(1e15, 1e15 + 1));
    EXPECT_FALSE(TolerantEq(1e6, 1e6 + 0.01));
    EXPECT_TRUE(TolerantEq(1.0f, std::nextafter(1.0f, 2.0f)));
    EXPECT_FALSE(TolerantEq(1.0f, 1.0001f));
    // Infinity minus infinity is NaN, so equal infinities can't be recognised by their difference.
    EXPECT_TRUE(TolerantEq(HUGE_VAL, HUGE_VAL));
    EXPECT_FALSE(TolerantEq(HUGE_VAL, DBL_MAX));
    EXPECT_FALSE(TolerantEq(NAN, NAN));
}

}  // namespace
