/*
 * Checks the small text helpers: words for truth values, character sets, counted integer lists,
 * two tokenisers and the conversions between values and text. `membersOf` turns a set into the
 * string of its members in byte order, so a whole set compares with one literal. `expectBothWays`
 * runs a conversion and its reverse, for values whose text loses nothing.
 */
#include <sys/param.h>  // First, for its macro named isset.

#include "ruv/misc/core/BoolText.h"
#include "ruv/misc/core/DataConvert.h"
#include "ruv/misc/core/intlist.h"
#include "ruv/misc/core/isset.h"
#include "ruv/misc/core/tokeniser.h"
#include "tests/support/Test.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using Text = WispenString<wchar_t>;
using Words = std::vector<std::string>;
using DataConvert::convert;

TEST(BoolText, RecognisesOnlyTheExactWords)
{
    for (auto const& [text, value, known] : {std::tuple(BoolAsString(true), true, true),
                                             {BoolAsString(false), false, true},
                                             {"True", false, false},
                                             {"", false, false}}) {
        // Starts as the opposite of the expected answer, so the test fails if the function leaves
        // the flag untouched.
        bool recognised = !known;
        EXPECT_EQ(BoolFromString(text, recognised), value);
        EXPECT_EQ(recognised, known);
    }
}

std::string membersOf(isset const& set)
{
    std::string members;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int byte = 0; byte < 256; ++byte) {
        if (set(static_cast<unsigned char>(byte)))
            members += static_cast<char>(byte);
    }
    return members;
}

TEST(isset, TheBuiltInSetsHoldTheirMembers)
{
    EXPECT_EQ(membersOf(iswordbreak), "\t\n\f -/\\\xB2\xFF");
    EXPECT_EQ(membersOf(islinebreak), "\n\f\xB2\xFF");
    EXPECT_EQ(membersOf(isparabreak), "\n\f\xFF");
    EXPECT_EQ(membersOf(iswhite), "\t ");
    EXPECT_EQ(membersOf(issoft), "\xB2");
    EXPECT_EQ(membersOf(isodd), "\n\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7");
    EXPECT_EQ(membersOf(isfindbreak), "\t\n\r !\"#$%&'()*+,-./:;=?[\\]^{|}~\xFF");
}

TEST(isset, TheNinthSetIsEmpty)
{
    isset const eighth("ab\xE9");
    // The test counts on the seven built-in sets being made before these two. A further set made
    // earlier in the program would push `eighth` out of the last place that holds members.
    isset const ninth("bc");
    EXPECT_EQ(membersOf(eighth), "ab\xE9");
    EXPECT_EQ(membersOf(ninth), "");
}

TEST(intlist, LooksOnlyAtTheCountedItems)
{
    int items[] = {4, 5, 6};
    EXPECT_TRUE((intlist{items, 2}.contains(5)));
    EXPECT_FALSE((intlist{items, 2}.contains(6)));
    EXPECT_FALSE((intlist{items, -1}.contains(4)));
}

TEST(tokeniser, GivesNoEmptyTokens)
{
    tokeniser tokens(",,a,;bc,", ",;");
    EXPECT_EQ(Words(tokens.begin(), tokens.end()), (Words{"a", "bc"}));
    // Walking the tokens from `begin` to `end` does not use them up, so `next` still starts at the
    // first one.
    EXPECT_STREQ(tokens.next(), "a");
    EXPECT_STREQ(tokens.next(), "bc");
    EXPECT_EQ(tokens.next(), nullptr);
    EXPECT_EQ(tokens[2], nullptr);
    EXPECT_TRUE(tokeniser(nullptr, ",").empty());
    EXPECT_EQ(tokeniser("0 1 2 3 4 5 6 7 8 9", " ").capacity(), 20);
}

TEST(tokeniser2, GivesAnEmptyTokenAtAnEmptyEnd)
{
    // Separators at the start and in a row are skipped, as in `tokeniser`. Only a separator at the
    // very end, or an empty text, gives an empty token.
    for (auto [text, expected] : {std::pair<std::string, Words>(",a,,b", {"a", "b"}), {"a,", {"a", ""}}, {"", {""}}}) {
        Words found;
        tokeniser2 tokens(text.data(), ",");
        for (char const* token = tokens.current(); token; token = tokens.next())
            found.push_back(token);
        EXPECT_EQ(found, expected);
        // Asking again after the end still gives null and does not start over.
        EXPECT_EQ(tokens.next(), nullptr);
    }
}

template <class T>
void expectBothWays(T const& value, Text const& text)
{
    EXPECT_EQ((convert<T, Text>(value)), text);
    EXPECT_EQ((convert<Text, T>(text)), value);
}

TEST(DataConvert, ValuesReadBackFromTheirTexts)
{
    expectBothWays(true, L"true");
    expectBothWays(false, L"false");
    expectBothWays(-12, L"-12");
    // An unsigned value is written as the signed number with the same 32 bits, so 4294967295
    // becomes -1 and is read back from it.
    expectBothWays(4294967295u, L"-1");
    expectBothWays(2147483648u, L"-2147483648");
    expectBothWays(1.5f, L"1.5");
    expectBothWays(-0.25, L"-0.25");
    // Red is the high byte and blue the low one: 255 * 65536 + 255 = 16711935.
    expectBothWays(NormalisedRGB(1, 0, 1), L"16711935");

    // Text keeps two decimals, so this value cannot make the trip back and is checked one way
    // only.
    EXPECT_EQ((convert<double, Text>(2.0 / 3)), L"0.67");
    EXPECT_TRUE((convert<Text, bool>(L"TRUE")));
    EXPECT_FALSE((convert<Text, bool>(L"yes")));
    EXPECT_EQ((convert<Text, unsigned>(L"many")), 0u);
}

TEST(DataConvert, EqualLimitsConstrainNothing)
{
    // With both limits at 0 the 7 stays as it is, whereas between 1 and 10 the 0 rises to 1 and
    // the 11 drops to 10.
    for (auto [value, min, max, expected] : {std::tuple(7, 0, 0, 7), {0, 1, 10, 1}, {11, 1, 10, 10}, {5, 1, 10, 5}}) {
        DataConvert::constrain(value, min, max);
        EXPECT_EQ(value, expected);
    }
}

}  // namespace
