#include "ruv/misc/core/Base64.h"

#include "ruv/misc/core/Exception.h"
#include "tests/support/Test.h"

namespace {

using Narrow = WispenString<char>;
using Wide = WispenString<wchar_t>;

template <class T>
std::string decoded(T const* text)
{
    auto const block = base64Decode(WispenString<T>(text));
    return {block->getBuffer(), block->getBuffer() + block->getUsed()};
}

TEST(Base64, MatchesTheExamplesOfItsStandard)
{
    for (auto const& [plain, text] : {std::pair{"", ""},
                                      {"f", "Zg=="},
                                      {"fo", "Zm8="},
                                      {"foo", "Zm9v"},
                                      {"foob", "Zm9vYg=="},
                                      {"fooba", "Zm9vYmE="},
                                      {"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(base64Encode(Narrow(plain)), text);
        EXPECT_EQ(decoded(text), plain);
    }
    EXPECT_EQ(base64Encode(Wide(L"\u20ac")), L"4oKs");
    EXPECT_EQ(decoded(L"4oKs"), "\xE2\x82\xAC");
}

TEST(Base64, EveryLetterHasItsValue)
{
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    auto const block = base64Decode(Narrow(kAlphabet));
    ASSERT_EQ(block->getUsed(), 48u);
    EXPECT_EQ(block->getSize(), 74u);
    for (unsigned bit = 0; bit < 48 * 8; ++bit)
        ASSERT_EQ(block->getBuffer()[bit / 8] >> (7 - bit % 8) & 1u, bit / 6 >> (5 - bit % 6) & 1u) << bit;
    EXPECT_EQ(base64Encode(block), kAlphabet);
}

TEST(Base64, DecodingStopsAtTheFirstForeignCharacter)
{
    for (auto const& [text, plain] : {std::pair{"Zm8=Zm9v", "fo"},
                                      {"Zm9v\nYmFy", "foo"},
                                      {"Zm9vYg", "foob"},
                                      {"Zm9vY", "foo"},
                                      {"Zm9vY-Fy", "foo"},
                                      {" Zm9v", ""},
                                      {"Zm9\xF6", "fo"}})
        EXPECT_EQ(decoded(text), plain) << text;
    EXPECT_EQ(decoded(L"Zm9\u0176"), "fo");  // Its low byte is the letter 'v'.
}

TEST(Base64, RefusesWhatNoStringCanHold)
{
    unsigned char const byte = 0;
    EXPECT_THROW((void)base64Encode(&byte, 3ul << 30), Qv::Exception::BadAlloc);
    EXPECT_THROW((void)base64Encode(&byte, ~0ul), Qv::Exception::BadAlloc);
    EXPECT_EQ(base64Encode(Qv::Ptr<iMemHolder>()), "");
}

}  // namespace
