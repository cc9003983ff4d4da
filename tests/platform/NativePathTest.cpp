/*
 * Checks the conversion between native path bytes and wide text, which must lose nothing: a byte
 * that isn't part of valid UTF-8 becomes 0xDC00 plus its value, so 0xE9 turns into 0xDCE9 and
 * back.
 */
#include "ruv/platform/os/NativePath.h"

#include "tests/support/Test.h"

#include <random>

namespace {

TEST(NativePath, DecodesCharactersAndEscapesEveryOtherByte)
{
    struct Case {
        std::string bytes;
        WispenString<wchar_t> text;
    };
    for (auto const& [bytes, text] : {
             Case{"/a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAC", L"/a\u00E9\u20AC\U0001F3AC"},
             Case{"caf\xE9.mov", L"caf\xDCE9.mov"},
             Case{"\xEF\xBF\xBD\xFF", L"\uFFFD\xDCFF"},    // A real replacement character.
             Case{"\xC0\xAF", L"\xDCC0\xDCAF"},            // An overlong '/'.
             Case{"\xED\xB2\x80", L"\xDCED\xDCB2\xDC80"},  // An escape, itself encoded.
             Case{"\xE2\x82", L"\xDCE2\xDC82"},
         }) {
        EXPECT_EQ(fromNativePath(bytes), text);
        EXPECT_EQ(toNativePath(text), bytes);
    }
}

TEST(NativePath, CarriesAnyBytesThereAndBack)
{
    constexpr std::string_view kAwkwardBytes = "a\x80\x8F\x90\xA0\xBD\xBF\xC2\xE0\xED\xEF\xF0\xF4\xFF";
    // The fixed seed gives the same paths in each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 20'000; ++round) {
        std::string bytes(random() % 8, 'a');
        for (char& byte : bytes)
            byte = kAwkwardBytes[random() % kAwkwardBytes.size()];
        ASSERT_EQ(toNativePath(fromNativePath(bytes)), bytes);
    }
}

TEST(NativePath, NeverTurnsAnImpossiblePathIntoAnotherFiles)
{
    // The length of 3 takes in the terminating NUL, which no native path can hold. Text without a
    // native form gives an empty path.
    EXPECT_EQ(toNativePath(WispenString<wchar_t>(L"/a", 3)), "");
    EXPECT_EQ(toNativePath(L"/a\xD800"), "");
    // Unescaped, this would be 0x2F, a '/'. ASCII bytes are never escaped, so it must be refused.
    EXPECT_EQ(toNativePath(L"a\xDC2F"), "");
    EXPECT_EQ(toNativePath(L"/a\x110000"), "");
}

}  // namespace
