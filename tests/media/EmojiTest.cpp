/*
 * Checks the emoji tables from two sides: by category, with name, count and representative, and as
 * one flat list that holds the nine categories one after another. The category counts add up to
 * the 1849 entries of the flat list, so a change to one test's numbers usually needs a change to
 * the other's.
 */
#include "ruv/misc/media/Emoji.h"
#include "tests/support/Test.h"

#include <algorithm>
#include <string_view>

TEST(Emoji, EachCategoryHasItsNameItsCountAndItsRepresentative)
{
    std::pair<wchar_t const*, std::size_t> const expected[] = {
        {L"Smileys & Emotion", 163}, {L"People & Body", 361},   {L"Animals & Nature", 144},
        {L"Food & Drink", 132},      {L"Travel & Places", 218}, {L"Activities", 86},
        {L"Objects", 255},           {L"Symbols", 221},         {L"Flags", 269}};
    auto const categories = Emoji::getCategories();
    ASSERT_EQ(categories.size(), std::size(expected));
    for (unsigned i = 0; i < categories.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(categories[i], Emoji::eCategory{i + 1});
        EXPECT_EQ(Emoji::getDisplayString(categories[i]).resolve(), expected[i].first);
        auto const emojis = Emoji::getEmojis(categories[i]);
        EXPECT_EQ(emojis.size(), expected[i].second);
        auto const representative = Emoji::asWString(Emoji::getRepresentative(categories[i]));
        EXPECT_TRUE(std::any_of(emojis.begin(), emojis.end(), [&](auto& one) { return one.text == representative; }));
    }

    EXPECT_EQ(Emoji::getDisplayString(Emoji::eCategory::all).id, ResId::none);
    // There are nine categories numbered from 1, so 10 is the first value past them.
    EXPECT_EQ(Emoji::getRepresentative(Emoji::eCategory{10}), 0u);
    EXPECT_TRUE(Emoji::getEmojis(Emoji::eCategory{10}).empty());
}

TEST(Emoji, ListsEachOnceInItsFullyQualifiedForm)
{
    auto const all = Emoji::getEmojis();
    ASSERT_EQ(all.size(), 1849u);
    EXPECT_STREQ(all.front().name, "grinning face");
    // The first category fills indices 0 to 162, so index 163 must open the second.
    EXPECT_STREQ(all[163].name, "waving hand");
    EXPECT_STREQ(all.back().name, "flag: Wales");

    // Joins the texts of all entries with this name, so a duplicate shows up as a doubled text and
    // a missing one as an empty text.
    auto const textsNamed = [&](std::string_view name) {
        WispenString<wchar_t> texts;
        for (auto const& emoji : all) {
            if (emoji.name == name)
                texts += emoji.text;
        }
        return texts;
    };
    EXPECT_EQ(textsNamed("smiling face"), L"\u263A\uFE0F");
    EXPECT_EQ(textsNamed("keycap: #"), L"#\uFE0F\u20E3");
    EXPECT_EQ(textsNamed("piñata"), L"\U0001FA85");
    // The zero among the code points must leave no trace.
    EXPECT_EQ(textsNamed("flag: England"),
              Emoji::asWString({0x1F3F4, 0xE0067, 0xE0062, 0, 0xE0065, 0xE006E, 0xE0067, 0xE007F}));
    EXPECT_TRUE(Emoji::asWString(0).empty());
}
