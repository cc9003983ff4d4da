/*
 * Checks the conversion between UTF-8 and wide text, first against the C library for all valid
 * characters, then on broken input. What can't be converted becomes U+FFFD, and a NUL ends the
 * text even within the given length.
 */
#include "ruv/platform/base/TextEncoding.h"

#include "ruv/platform/base/PrivateLocale.h"
#include "tests/support/Test.h"

#include <cstdlib>
#include <random>

using namespace std::literals;

namespace {

TEST(TextEncoding, AgreesWithTheCLibraryOnEveryCharacterInBothDirections)
{
    std::wstring wide;
    // Starts at 1 because a NUL would end the text for wcstombs. Surrogates are left out, as they
    // aren't characters.
    for (wchar_t code = 1; code <= 0x10FFFF; ++code) {
        if (code < 0xD800 || code > 0xDFFF)
            wide += code;
    }
    // Has to live through the call of wcstombs, which encodes by the current locale.
    Qv::ScopedPrivateLocale const utf8;
    // UTF-8 needs at most four bytes for a character. The count that wcstombs returns then trims
    // the rest.
    std::string narrow(wide.size() * 4, '\0');
    narrow.resize(std::wcstombs(narrow.data(), wide.c_str(), narrow.size()));

    EXPECT_TRUE(toUTF8(wide).view() == narrow);
    EXPECT_TRUE(fromUTF8(narrow).view() == wide);
}

TEST(TextEncoding, FindsAWideCharacterAtAnyPlaceInARunOfAscii)
{
    // Moves the character through 40 positions, so an error at the edge of a block of ASCII
    // handled in one go would show up.
    for (std::size_t before = 0; before < 40; ++before) {
        std::wstring const wide = std::wstring(before, 'a') + L"\U0001F3AC" + std::wstring(40 - before, 'z');
        std::string const narrow = std::string(before, 'a') + "\xF0\x9F\x8E\xAC" + std::string(40 - before, 'z');
        EXPECT_EQ(toUTF8(wide).view(), narrow);
        EXPECT_EQ(fromUTF8(narrow).view(), wide);
    }
}

TEST(TextEncoding, ReplacesEachStrayByteAndBrokenSequenceOnce)
{
    // A sequence that is valid so far but cut short gives one replacement, as with E2 82. In an
    // overlong one such as E0 80 AF, 80 may not follow E0, so each byte is replaced by itself.
    std::pair<char const*, wchar_t const*> const cases[] = {
        {"a\x80z", L"a\uFFFDz"},
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                      // Overlong.
        {"\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},            // Overlong.
        {"\xF0\x8F\xBF\xBF", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // Overlong.
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},            // A surrogate.
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // Beyond the last.
        {"\xF8\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // No such lead byte.
        {"\xE2\x82z", L"\uFFFDz"},
        {"\xF0\x9F\x8E", L"\uFFFD"},
        {"\xFF\xC3\xA9", L"\uFFFD\u00E9"},
    };
    for (auto const& [narrow, wide] : cases)
        EXPECT_EQ(fromUTF8(narrow), wide);

    wchar_t const unencodable[] = {0xD800, 0xDFFF, 0x110000, -1, 0};
    EXPECT_EQ(toUTF8(unencodable), "\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(TextEncoding, TurnsAnyBytesIntoTextThatSurvivesARoundTrip)
{
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        std::vector<char> bytes(random() % 48);
        // Gives 1 to 255, as a zero byte would end the text early.
        for (char& byte : bytes)
            byte = static_cast<char>(1 + random() % 255);
        auto const wide = fromUTF8(bytes.data(), static_cast<int>(bytes.size()));
        // Compares the wide texts and not the bytes, because broken bytes have already become
        // U+FFFD and can't come back.
        ASSERT_EQ(fromUTF8(toUTF8(wide)), wide);
    }
}

TEST(TextEncoding, EndsAtTheLengthOrTheFirstNul)
{
    // The length of 2 cuts the last character in half.
    EXPECT_EQ(fromUTF8("a\xC3\xA9", 2), L"a\uFFFD");
    EXPECT_EQ(fromUTF8("ab", 99).size(), 2u);
    EXPECT_EQ(fromUTF8("a\0b"sv).size(), 1u);
    EXPECT_EQ(toUTF8(L"a\0b"sv).size(), 1u);
    EXPECT_TRUE(fromUTF8(nullptr, 3).empty());
}

TEST(TextEncoding, WidensAsciiByteByByte)
{
    // No decoding takes place: each byte becomes the character of the same value, so the two bytes
    // of one letter give two characters.
    EXPECT_EQ(Qv::WStringFromAscii("a\xC3\xA9"), L"a\u00C3\u00A9");
}

}  // namespace
