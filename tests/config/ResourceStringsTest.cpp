/*
 * Checks letter case, padding, placeholders and lookup of resource texts, then the shipped strings
 * file itself. The lookups use the shipped table, so the expected ids and wording have to follow
 * that file when it changes. The last two tests read the file line by line and compare it with the
 * loaded table or with itself.
 */
#include "ruv/misc/config/ResourceStrings.h"

#include "ruv/misc/config/Localisation.h"
#include "ruv/misc/files/TextFile.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/base/TextEncoding.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Test.h"

#include <algorithm>
#include <set>

namespace {

constexpr ResId kSideBySide{13382};
constexpr ResId kAbsent{424242};

TEST(ResourceStrings, StylesLetterCase)
{
    // The index is the numeric value of the style, and the first text is also the input. The
    // double space and the tab survive each style, and a tab does not start a new word: the x
    // after it stays small in title case.
    char const* const expected[] = {"hello  wORLD\tx", "hello  world\tx", "HELLO  WORLD\tX", "Hello  world\tx",
                                    "Hello  wORLD\tx", "Hello  World\tx", "Hello  WORLD\tx", "hello  wORLD\tx"};
    for (std::uint32_t style = 0; style < std::size(expected); ++style) {
        EXPECT_EQ(formatString(expected[0], ResStrFmt{style}), expected[style]);
        EXPECT_EQ(formatString(fromUTF8(expected[0]), ResStrFmt{style}), fromUTF8(expected[style]));
        EXPECT_EQ(formatString(L"", ResStrFmt{style}), L"");
    }
    // Title case also reaches letters beyond ASCII and lowers the rest of a word.
    EXPECT_EQ(formatString(L"\u00e9T\u00c9 \u00e0", ResStrFmt::titleCase), L"\u00c9t\u00e9 \u00c0");
}

TEST(ResourceStrings, GivesStyledAndPaddedTexts)
{
    EXPECT_EQ(resourceStr(kSideBySide, ResStrFmt::titleCase), "Side By Side");
    // The padding is added after styling, so the "a" stays small; a null padding adds nothing.
    EXPECT_EQ(paddedResourceStrW(kSideBySide, L"[a", nullptr, ResStrFmt::upperCase), L"[aSIDE BY SIDE");
    EXPECT_EQ(paddedResourceStr(kSideBySide, nullptr, "]"), "Side by side]");
    EXPECT_EQ(resourceStrW(kSideBySide), L"Side by side");
    EXPECT_EQ(resourceStrW(QvResult::aborted), L"The operation was aborted");
    EXPECT_EQ(resourceStr(QvResult::failure, ResStrFmt::lowerCase), "the operation failed");
    // The text for an absent id is not styled, while the null id gives an empty text.
    EXPECT_EQ(resourceStrW(kAbsent, ResStrFmt::lowerCase), L"NOT FOUND!");
    EXPECT_EQ(resourceStrW(ResId::none), L"");
}

TEST(ResourceStrings, APlainRequestAllocatesNothing)
{
    // This request may load the table, so it has to come before the allocator starts counting.
    // Equal data pointers afterwards show that the same characters are handed out again.
    auto const first = resourceStrW(kSideBySide);
    support::FailingAllocator const allocator;
    EXPECT_EQ(resourceStrW(kSideBySide).data(), first.data());
    EXPECT_EQ(resourceStrW(kSideBySide, ResStrFmt::unchanged).data(), first.data());
    EXPECT_EQ(allocator.requests(), 0u);
}

TEST(ResourceStrings, AUIStringResolvesOnceUnlessItHasALiteral)
{
    // The text stays empty until resolve(), which styles it and adds two dots. A second call does
    // not add them again, a literal set later wins over the resolved text, and the null id gets no
    // dots.
    UIString text = ellipsisResourceStrW(kSideBySide, ResStrFmt::lowerCase);
    EXPECT_EQ(text.text, L"");
    EXPECT_EQ(text.resolve(), L"side by side..");
    EXPECT_EQ(text.resolve(), L"side by side..");
    text.text = L"Literal";
    EXPECT_EQ(text.resolve(), L"Literal");
    EXPECT_EQ(ellipsisResourceStrW(ResId::none).resolve(), L"");
}

TEST(ResourceStrings, TheProductNameIsNotSearchedAgain)
{
    // The name contains the placeholder itself, so searching an inserted name again would expand
    // it without end. An unclosed placeholder and other names such as $FOLDER$ stay as they are.
    Qv::Application::instance().setProductName(L"<$PRODUCTNAME$>");
    EXPECT_EQ(makeProductSpecific(L"$PRODUCTNAME$ $PRODUCTNAME$ $PRODUCTNAME"),
              L"<$PRODUCTNAME$> <$PRODUCTNAME$> $PRODUCTNAME");
    EXPECT_EQ(makeProductSpecific(ResId{13114}), L"<$PRODUCTNAME$> cannot write its log files under '$FOLDER$'.");
}

TEST(ResourceStrings, DaysAndMonthsAreIds)
{
    ASSERT_EQ(getDays().size(), 7);
    ASSERT_EQ(getMonths().size(), 12);
    // The entries are ids in decimal text, not names: "10114" leads to December.
    EXPECT_EQ(getDays()[0], "10096");
    EXPECT_EQ(getMonths()[11], "10114");
    EXPECT_EQ(resourceStrW(ResId{10114}), L"December");
}

TEST(ShippedStrings, NoTwoEntriesShareAnIdOrAName)
{
    // A repeated id would replace an entry in the table and a repeated name would merge in the
    // set, so either makes the names fewer than the lines counted here.
    TextFile const file(Qv::Localisation::getDefaultLanguage().file, true);
    auto const entries = std::count_if(file.begin(), file.end(),
                                       [](auto const& line) { return line.contains('=') && !line.startsWith("#"); });
    std::set<WispenString<char>> names;
    for (auto const& [id, item] : Qv::Localisation::getStringTable())
        names.insert(item.name);
    EXPECT_EQ(std::ssize(names), entries);
}

TEST(ShippedStrings, TextsUnderOneHeadingDifferInLowerCase)
{
    // Holds the texts since the last '#' line, in lower case and with their '=' sign. An insertion
    // that fails means the same text occurs twice under one heading.
    std::set<WispenString<char>> family;
    for (auto const& line : TextFile(Qv::Localisation::getDefaultLanguage().file, true)) {
        if (line.startsWith("#")) {
            family.clear();
        } else if (line.contains('=')) {
            EXPECT_TRUE(family.insert(Qv::toLower(line.substr(line.find('=')))).second) << line.c_str();
        }
    }
    // Guards against a file without entries, for which the loop would have compared nothing.
    EXPECT_FALSE(family.empty());
}

}  // namespace
