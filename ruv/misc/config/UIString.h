#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <utility>

/// Names a text of the string table. Give each id a name beside the code that uses it, and a line in "strings.txt".
///
///     constexpr ResId kTimeTakenText{11414};
enum class ResId : std::int32_t {
    none = 999999,  ///< Stands for the empty text.
};

/// A letter-case style. Only the space character separates words. Any other value leaves a text unchanged.
enum class ResStrFmt : std::uint32_t {
    unchanged = 0,
    lowerCase = 1,
    upperCase = 2,
    sentenceCase = 3,  ///< Lower case, but for the first character.
    raiseFirst = 4,    ///< The first character in upper case, the rest unchanged.
    titleCase = 5,     ///< Lower case, but for the first character of each word.
    raiseWords = 6,    ///< The first character of each word in upper case, the rest unchanged.
};

/// A text for the user on its way to where it is shown: a literal, or an id to be looked up only then.
///
/// Resolving writes into the object, so one thread at a time, even when it is const.
struct RUV_EXPORT UIString {
    /// A bit of `flags`: ".." follows the resource text.
    static constexpr std::uint32_t kEllipsis = 1;

    UIString() = default;
    UIString(WispenString<wchar_t> literal) : text(std::move(literal)) {}
    UIString(wchar_t const* literal) : text(literal) {}
    UIString(ResId resource, ResStrFmt style = ResStrFmt::unchanged, std::uint32_t flagBits = 0)
        : id(resource), format(style), flags(flagBits)
    {
    }

    /// A text that isn't empty is the result as it stands. Otherwise the resource text is fetched, styled and kept in
    /// `text`, where a later change of language doesn't reach it. With `ResId::none` no string table is read.
    WispenString<wchar_t> const& resolve() const;

    mutable WispenString<wchar_t> text;
    ResId id = ResId::none;
    ResStrFmt format = ResStrFmt::unchanged;
    std::uint32_t flags = 0;
};
