#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/media/SearchCriteria.h"
#include "ruv/misc/media/SearchCriterion.h"
#include "ruv/platform/base/Export.h"

// Matching texts against what the user typed. It goes byte by byte and ignores the case of the ASCII letters, whatever
// the locale. Usable on any thread.

namespace TextSearch {

/// Bits for the `flags` below. Of the match methods only `contains` and `doesNotContain` heed them.
enum eSearchFlag : unsigned {
    /// What is found must have a word break (`isfindbreak`) or an end of the text on either side.
    kWholeWords = 1,
    /// From the pattern's third character on, any punctuation matches any other: "re.edit" is found in "re-edit".
    kLoosePunctuation = 2,
};

/// Whether `pattern`, in which '?' stands for any one byte, occurs in `text`. Null counts as the empty text, and an
/// empty pattern occurs everywhere.
[[nodiscard]] RUV_EXPORT bool find(char const* text, char const* pattern, unsigned flags);

[[nodiscard]] inline bool find(WispenString<char> const& text, WispenString<char> const& pattern, unsigned flags)
{
    return find(text.c_str(), pattern.c_str(), flags);
}

/// No text starts or ends with an empty criterion. `lessThan` and `greaterThan` go by natural order (`strxcmp`).
[[nodiscard]] RUV_EXPORT bool match(WispenString<char> const& text, Criterion const& criterion, unsigned flags);

// From left to right, without precedence.
[[nodiscard]] RUV_EXPORT bool match(WispenString<char> const& text, Criteria const& criteria, unsigned flags);
[[nodiscard]] RUV_EXPORT bool match(WispenString<wchar_t> const& text, Criteria const& criteria, unsigned flags);

/// `position++`, except that it stays on a terminator.
constexpr char const* safePostInc(char const*& position) noexcept
{
    return *position != '\0' ? position++ : position;
}

}  // namespace TextSearch
