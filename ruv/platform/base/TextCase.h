#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

// Case changes that ignore the process's locale. Narrow ones touch the ASCII letters only, so UTF-8 stays whole; wide
// ones follow Unicode, one character for one.

namespace Qv {

[[nodiscard]] constexpr char toLower(char character) noexcept
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

[[nodiscard]] constexpr char toUpper(char character) noexcept
{
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

[[nodiscard]] RUV_EXPORT wchar_t toLower(wchar_t character);
[[nodiscard]] RUV_EXPORT wchar_t toUpper(wchar_t character);

// A text that is already in the case shares its buffer with the result.
[[nodiscard]] RUV_EXPORT WispenString<char> toLower(WispenString<char> text);
[[nodiscard]] RUV_EXPORT WispenString<char> toUpper(WispenString<char> text);
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> toLower(WispenString<wchar_t> text);
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> toUpper(WispenString<wchar_t> text);

/// Whether the texts are equal after `toLower`.
[[nodiscard]] RUV_EXPORT bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept;
[[nodiscard]] RUV_EXPORT bool equalsIgnoringCase(std::wstring_view a, std::wstring_view b);

template <class T>
[[nodiscard]] bool endsWith(WispenString<T> const& text, typename WispenString<T>::View ending, bool matchCase = true)
{
    if (matchCase)
        return text.endsWith(ending);
    return ending.size() <= text.size() && equalsIgnoringCase(text.view().substr(text.size() - ending.size()), ending);
}

template <class T>
[[nodiscard]] bool endsWith(WispenString<T> const& text, typename WispenString<T>::value_type last) noexcept
{
    return text.view().ends_with(last);
}

}  // namespace Qv
