#pragma once

#include "ruv/misc/core/WispenString.h"

namespace Qv {

/// Space, tab, line feed, vertical tab, form feed or carriage return, in either width.
[[nodiscard]] constexpr bool isWhiteSpace(wchar_t character) noexcept
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

/// The text with all its white space taken out.
[[nodiscard]] WispenString<char> pack(WispenString<char> const& text);
[[nodiscard]] WispenString<wchar_t> pack(WispenString<wchar_t> const& text);

}  // namespace Qv

/// Whether the text is null, empty or nothing but white space.
[[nodiscard]] bool isEssentiallyEmpty(char const* text) noexcept;
[[nodiscard]] bool isEssentiallyEmpty(wchar_t const* text) noexcept;

template <class T>
[[nodiscard]] bool isEssentiallyEmpty(WispenString<T> const& text) noexcept
{
    return isEssentiallyEmpty(text.c_str());
}
