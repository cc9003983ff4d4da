#include "ruv/platform/base/WhiteSpace.h"

namespace {

template <class T>
bool holdsOnlyWhiteSpace(T const* text)
{
    if (!text)
        return true;
    while (Qv::isWhiteSpace(*text))
        ++text;
    return *text == T();
}

template <class T>
WispenString<T> withoutWhiteSpace(WispenString<T> const& text)
{
    WispenString<T> packed;
    for (T const character : text) {
        if (!Qv::isWhiteSpace(character))
            packed += character;
    }
    return packed;
}

}  // namespace

WispenString<char> Qv::pack(WispenString<char> const& text)
{
    return withoutWhiteSpace(text);
}

WispenString<wchar_t> Qv::pack(WispenString<wchar_t> const& text)
{
    return withoutWhiteSpace(text);
}

bool isEssentiallyEmpty(char const* text) noexcept
{
    return holdsOnlyWhiteSpace(text);
}

bool isEssentiallyEmpty(wchar_t const* text) noexcept
{
    return holdsOnlyWhiteSpace(text);
}
