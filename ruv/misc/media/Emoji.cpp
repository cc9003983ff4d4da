/*
 * Serves an emoji picker from two constant tables: the one here gives each category its sample
 * code point and title, and emojiTable gives the emoji themselves. The lookups by category go
 * through findRow and fall back to a neutral value when no row matches. getEmojis filters the
 * other table and drops rows that repeat a name.
 */
#include "ruv/misc/media/Emoji.h"

#include "ruv/misc/media/detail/EmojiTable.h"
#include "ruv/misc/media/detail/FindRow.h"
#include "ruv/platform/base/TextEncoding.h"

#include <string_view>

using Qv::detail::findRow;

namespace {

struct Category {
    Emoji::eCategory value;
    unsigned representative;
    ResId displayText;
};

// getCategories returns these in the order they stand, which has to stay ascending. There is no
// row for all, so looking it up gives 0 or ResId::none.
constexpr Category kCategories[] = {
    {Emoji::eCategory::smileys, 0x1F600, ResId{13876}},    // Grinning face
    {Emoji::eCategory::people, 0x1F44D, ResId{13877}},     // Thumbs up
    {Emoji::eCategory::animals, 0x1F988, ResId{13879}},    // Shark
    {Emoji::eCategory::food, 0x1F34E, ResId{13880}},       // Red apple
    {Emoji::eCategory::travel, 0x1F30D, ResId{13881}},     // Globe
    {Emoji::eCategory::activities, 0x26BD, ResId{13882}},  // Football
    {Emoji::eCategory::objects, 0x1F4A1, ResId{13883}},    // Light bulb
    {Emoji::eCategory::symbols, 0x2705, ResId{13884}},     // Check mark
    {Emoji::eCategory::flags, 0x1F6A9, ResId{13885}},      // Triangular flag
};

}  // namespace

std::vector<Emoji::eCategory> Emoji::getCategories()
{
    std::vector<eCategory> categories;
    for (Category const& category : kCategories)
        categories.push_back(category.value);
    return categories;
}

unsigned Emoji::getRepresentative(eCategory category)
{
    Category const* const row = findRow(kCategories, &Category::value, category);
    return row ? row->representative : 0;
}

UIString Emoji::getDisplayString(eCategory category)
{
    Category const* const row = findRow(kCategories, &Category::value, category);
    return row ? row->displayText : ResId::none;
}

std::vector<Emoji::Character> Emoji::getEmojis(eCategory category)
{
    std::vector<Character> emojis;
    for (auto const& row : Qv::detail::emojiTable()) {
        if (category != eCategory::all && row.category != category)
            continue;
        // Rows that share a name must be adjacent in the table, since a row is compared only with
        // the last emoji kept. The first of such a run wins, and so has to be the fully qualified
        // form.
        bool const repeatsLast = !emojis.empty() && std::string_view(emojis.back().name) == row.name;
        if (!repeatsLast)
            emojis.push_back({fromUTF8(row.text), row.name, row.category});
    }
    return emojis;
}

WispenString<wchar_t> Emoji::asWString(unsigned codePoint)
{
    return WispenString<wchar_t>() + static_cast<wchar_t>(codePoint);
}

WispenString<wchar_t> Emoji::asWString(std::vector<unsigned> const& codePoints)
{
    WispenString<wchar_t> text;
    for (unsigned const codePoint : codePoints)
        text += static_cast<wchar_t>(codePoint);
    return text;
}
