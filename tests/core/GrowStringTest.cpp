/*
 * Pins down how the growing string manages its storage, formats numbers and treats its own
 * characters as arguments. Lengths are counted, so a NUL can be part of the text, while one more
 * NUL ends the storage. The tests also separate a string without storage from an empty one, and
 * reading past the end from writing there.
 */
#include "ruv/misc/core/GrowString.h"

#include "ruv/misc/core/Exception.h"
#include "tests/support/Test.h"

using namespace std::string_view_literals;

namespace {

template <class Number>
std::string printed(Number number, bool hexMode = false, int width = 0, int precision = -1)
{
    GrowString text;
    text.hexMode = hexMode;
    text.width = width;
    text.precision = precision;
    // The view points into the local string, so it is copied before that string ends.
    return std::string((text << number).view());
}

TEST(GrowString, StorageFollowsTheLengthUpAndDown)
{
    GrowString text("abcd");
    EXPECT_EQ(text.capacity(), 5u);
    text.append('e');
    // The whole storage is compared: the unused places after the NUL hold blanks.
    EXPECT_EQ(std::string_view(text.data(), text.capacity()), "abcde\0  "sv);

    // The argument is an index that must stay usable, so three characters remain.
    text.resizeFor(2);
    EXPECT_EQ(text.view(), "abc");
    EXPECT_STREQ(text, "abc");
    text.growTo(0);
    EXPECT_EQ(text.capacity(), 1u);
    EXPECT_THROW(text.growTo(1u << 31), Qv::Exception::BadAlloc);
    // Room for this index can't be counted in an unsigned without wrapping round to a small
    // number.
    EXPECT_THROW(text[~0u], Qv::Exception::BadAlloc);
}

TEST(GrowString, FormatsNumbers)
{
    EXPECT_EQ(printed(255u, true), "000000FF");
    EXPECT_EQ(printed(-5), "-5");
    EXPECT_EQ(printed(-5, true), "FFFFFFFB");
    EXPECT_EQ(printed(42u, false, 6), "    42");
    // A negative width aligns to the left.
    EXPECT_EQ(printed(42, false, -4), "42  ");
    EXPECT_EQ(printed(static_cast<unsigned short>(255), true), "00FF");
    EXPECT_EQ(printed(2.5, true), "2.5");
    EXPECT_EQ(printed(2.5, false, 8, 1), "     2.5");
    EXPECT_EQ(printed(1e20, false, 0, 2), "100000000000000000000.00");
    EXPECT_EQ(printed(7, false, 100), std::string(99, ' ') + "7");
    // A float ignores the hex mode, width and precision, unlike the double above.
    EXPECT_EQ(printed(1.5f, true, 20, 1), "1.500000");
    EXPECT_EQ(printed(true), "true");
    EXPECT_EQ(printed("text"), "text");
}

TEST(GrowString, TakesArgumentsThatPointIntoItself)
{
    GrowString text("abc");
    // Growing may move the storage that the argument points into. The steps give abcabc, then bc
    // from index 4, then nine characters, of which the last is the closing NUL.
    text.append(text).append(text.c_str() + 4).appendSegment(text, 0, 9);
    EXPECT_EQ(text.view(), "abcabcbcabcabcbc\0"sv);
    text = text.c_str() + 13;
    EXPECT_EQ(text.view(), "cbc");
    text = text.c_str() + 1;
    EXPECT_EQ(text.view(), "bc");
}

TEST(GrowString, CopiesAreDeepAndKeepNuls)
{
    GrowString source;
    source.appendSegment("a\0b", 0, 3);
    GrowString copy = source;
    copy.append(source)[0] = 'x';
    EXPECT_EQ(copy.view(), "x\0ba\0b"sv);
    EXPECT_EQ(source.view(), "a\0b"sv);
}

TEST(GrowString, TellsNoStorageFromTheEmptyText)
{
    GrowString text;
    text.append(GrowString());
    EXPECT_TRUE(text == GrowString());
    // This gives the string storage for an empty text, so it no longer equals one without any.
    text = WispenString<char>();
    EXPECT_FALSE(text == GrowString());
    EXPECT_TRUE(text == "");

    text.hexMode = true;
    GrowString target("old");
    // The format settings move along with the text, and the source is left as if new.
    text.transferContent(target);
    EXPECT_TRUE(target == "" && target.hexMode);
    EXPECT_TRUE(text == GrowString() && !text.hexMode);
    target = nullptr;
    EXPECT_TRUE(target == GrowString() && !target.hexMode);
}

TEST(GrowString, WritingPastTheEndExtendsWithBlanks)
{
    GrowString text("abc");
    // A const read past the end gives NUL and extends nothing.
    EXPECT_EQ(std::as_const(text)[10], '\0');
    text[5] = 'x';
    EXPECT_EQ(text.view(), "abc  x");
}

}  // namespace
