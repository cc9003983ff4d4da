#pragma once

#include "ruv/misc/config/UIString.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <vector>

/// The emoji of Unicode 14.0, without skin tones, for a picker to show. Built in, and usable on any thread.
class RUV_EXPORT Emoji {
public:
    Emoji() = delete;

    enum class eCategory : std::uint32_t {
        all = 0,  ///< Only for `getEmojis`.
        smileys = 1,
        people = 2,
        animals = 3,
        food = 4,
        travel = 5,
        activities = 6,
        objects = 7,
        symbols = 8,
        flags = 9,
    };

    struct Character {
        WispenString<wchar_t> text;  ///< One to eight code points.
        char const* name;            ///< In English, as UTF-8. Valid for ever.
        eCategory category;
    };

    /// In ascending order, without `all`.
    [[nodiscard]] static std::vector<eCategory> getCategories();

    /// The code point that stands for a category. 0 for any other value.
    [[nodiscard]] static unsigned getRepresentative(eCategory category);

    /// Holds `ResId::none` for a value that is no category.
    [[nodiscard]] static UIString getDisplayString(eCategory category);

    /// In Unicode's order, each emoji once, in its fully qualified form.
    [[nodiscard]] static std::vector<Character> getEmojis(eCategory category = eCategory::all);

    /// Zeros are left out. Nothing checks that the other values are code points.
    [[nodiscard]] static WispenString<wchar_t> asWString(unsigned codePoint);
    [[nodiscard]] static WispenString<wchar_t> asWString(std::vector<unsigned> const& codePoints);
};
