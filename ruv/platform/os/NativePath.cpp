#include "ruv/platform/os/NativePath.h"

#include "ruv/platform/base/TextEncoding.h"

#include <algorithm>

namespace {

/// A stray byte b, which is never ASCII, is carried as kEscapeBase + b.
constexpr wchar_t kEscapeBase = 0xDC00;
constexpr wchar_t kReplacementCharacter = 0xFFFD;
constexpr std::size_t kLongestSequence = 4;

bool isEscapedByte(wchar_t code)
{
    return code >= kEscapeBase + 0x80 && code <= kEscapeBase + 0xFF;
}

bool canBeInAPath(wchar_t code)
{
    return (code > 0 && code < 0xD800) || (code > 0xDFFF && code <= 0x10FFFF) || isEscapedByte(code);
}

/// Takes one character off the front of `bytes`, or else one stray byte.
wchar_t takeCharacter(std::string_view& bytes)
{
    wchar_t const character = fromUTF8(bytes.substr(0, kLongestSequence))[0];
    auto const encoded = toUTF8(std::wstring_view(&character, 1));
    if (!encoded.empty() && bytes.starts_with(encoded.view())) {
        bytes.remove_prefix(encoded.size());
        return character;
    }
    auto const stray = static_cast<unsigned char>(bytes.front());
    bytes.remove_prefix(1);
    return kEscapeBase + stray;
}

}  // namespace

std::string toNativePath(WispenString<wchar_t> const& path)
{
    if (!std::ranges::all_of(path, canBeInAPath))
        return {};

    std::string bytes;
    for (wchar_t const* run = path.begin();;) {
        wchar_t const* const escape = std::find_if(run, path.end(), isEscapedByte);
        bytes += toUTF8(std::wstring_view(run, escape)).view();
        if (escape == path.end())
            return bytes;
        bytes += static_cast<char>(*escape - kEscapeBase);
        run = escape + 1;
    }
}

WispenString<wchar_t> fromNativePath(std::string_view path)
{
    if (auto text = fromUTF8(path); !text.contains(kReplacementCharacter))
        return text;

    WispenString<wchar_t> text;
    while (!path.empty() && path.front() != '\0')
        text += takeCharacter(path);
    return text;
}
