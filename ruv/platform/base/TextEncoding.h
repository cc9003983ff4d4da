#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <string_view>

// Conversions between narrow and wide text. All take any input, end at the first NUL and take null as the empty text.

/// Surrogates and values beyond U+10FFFF become U+FFFD.
[[nodiscard]] RUV_EXPORT WispenString<char> toUTF8(std::wstring_view text);

[[nodiscard]] inline WispenString<char> toUTF8(WispenString<wchar_t> const& text)
{
    return toUTF8(text.view());
}

[[nodiscard]] inline WispenString<char> toUTF8(wchar_t const* text)
{
    return toUTF8(std::wstring_view(text ? text : L""));
}

/// Each stray byte, and each sequence that breaks off, becomes one U+FFFD. A byte-order mark is kept.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> fromUTF8(std::string_view text);

/// `length` counts bytes. A negative one means the whole text.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> fromUTF8(char const* text, int length = -1);

[[nodiscard]] inline WispenString<wchar_t> fromUTF8(WispenString<char> const& text)
{
    return fromUTF8(text.view());
}

namespace Qv {

/// One character for each byte, without decoding: bytes above 127 are read as Latin-1.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> WStringFromAscii(char const* text);

[[nodiscard]] inline WispenString<wchar_t> WStringFromAscii(WispenString<char> const& text)
{
    return WStringFromAscii(text.c_str());
}

}  // namespace Qv
