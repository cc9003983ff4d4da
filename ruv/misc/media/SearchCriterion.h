#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>
#include <utility>

namespace TextSearch {

/// How a searched text is held against a criterion. Any other value behaves as `none`.
enum class eMatchMethod : std::uint32_t {
    none = 0,            ///< Matches nothing. Its markup is empty.
    contains = 1,        ///< Markup: text
    startsWith = 2,      ///< Markup: text*
    endsWith = 3,        ///< Markup: *text
    equals = 4,          ///< Markup: =text
    lessThan = 5,        ///< Markup: <text
    greaterThan = 6,     ///< Markup: >text
    doesNotContain = 7,  ///< Markup: ^text
    doesNotEqual = 8,    ///< Markup: !text
};

// A method's stored name ("StartsWith") and its name for the user, in lower case. Both are empty for `none`.
[[nodiscard]] RUV_EXPORT WispenString<char> getPersistableString(eMatchMethod method);
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> getDisplayString(eMatchMethod method);

// The method of exactly that name, or `none`.
[[nodiscard]] RUV_EXPORT eMatchMethod matchMethodFromPersistableString(WispenString<char> const& text);
[[nodiscard]] RUV_EXPORT eMatchMethod matchMethodFromDisplayString(WispenString<wchar_t> const& text);

/// One test of a UTF-8 text; TextSearch.h applies it. The default one matches every text.
struct RUV_EXPORT Criterion {
    Criterion() = default;
    Criterion(WispenString<char> searchText, eMatchMethod matchMethod)
        : text(std::move(searchText)), method(matchMethod)
    {
    }

    /// Takes off one marker at most: a leading '*' before a trailing one, and that before any other. A text of one
    /// character has no marker.
    [[nodiscard]] static Criterion fromMarkupString(WispenString<char> const& markup);

    /// Nothing is escaped, so "contains =x" reads back as "equals x".
    [[nodiscard]] WispenString<char> getMarkupString() const;

    bool operator==(Criterion const&) const = default;

    WispenString<char> text;
    eMatchMethod method = eMatchMethod::contains;
};

}  // namespace TextSearch
