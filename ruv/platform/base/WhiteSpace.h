#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

namespace Qv {

/// Space, tab, line feed, vertical tab, form feed or carriage return, in either width.
[[nodiscard]] constexpr bool isWhiteSpace(wchar_t character) noexcept
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

/// The text with all its white space taken out.
[[nodiscard]] RUV_EXPORT WispenString<char> pack(WispenString<char> const& text);
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> pack(WispenString<wchar_t> const& text);

}  // namespace Qv

/// Whether the text is null, empty or nothing but white space.
[[nodiscard]] RUV_EXPORT bool isEssentiallyEmpty(char const* text) noexcept;
[[nodiscard]] RUV_EXPORT bool isEssentiallyEmpty(wchar_t const* text) noexcept;

template <class T>
[[nodiscard]] bool isEssentiallyEmpty(WispenString<T> const& text) noexcept
{
    return isEssentiallyEmpty(text.c_str());
}
