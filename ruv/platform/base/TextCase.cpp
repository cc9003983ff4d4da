#include "ruv/platform/base/TextCase.h"

#include "ruv/platform/base/PrivateLocale.h"

#include <algorithm>

#include <wctype.h>

namespace Qv {
namespace {

bool isAscii(wchar_t character)
{
    return static_cast<std::uint32_t>(character) < 0x80;
}

template <class T, T (*change)(T)>
WispenString<T> changeEach(WispenString<T> text)
{
    if (std::ranges::any_of(text, [](T character) { return change(character) != character; })) {
        T* const characters = text.writableData();
        std::transform(characters, characters + text.size(), characters, change);
    }
    return text;
}

template <class T>
bool haveSameLetters(std::basic_string_view<T> a, std::basic_string_view<T> b)
{
    return std::ranges::equal(a, b, [](T x, T y) { return x == y || toLower(x) == toLower(y); });
}

}  // namespace

wchar_t toLower(wchar_t character)
{
    if (isAscii(character))
        return toLower(static_cast<char>(character));
    return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(character), privateLocale()));
}

wchar_t toUpper(wchar_t character)
{
    if (isAscii(character))
        return toUpper(static_cast<char>(character));
    return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(character), privateLocale()));
}

WispenString<char> toLower(WispenString<char> text)
{
    return changeEach<char, toLower>(std::move(text));
}

WispenString<char> toUpper(WispenString<char> text)
{
    return changeEach<char, toUpper>(std::move(text));
}

WispenString<wchar_t> toLower(WispenString<wchar_t> text)
{
    return changeEach<wchar_t, toLower>(std::move(text));
}

WispenString<wchar_t> toUpper(WispenString<wchar_t> text)
{
    return changeEach<wchar_t, toUpper>(std::move(text));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) noexcept
{
    return haveSameLetters(a, b);
}

bool equalsIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return haveSameLetters(a, b);
}

}  // namespace Qv
