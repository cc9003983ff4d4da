#pragma once

// The C library's character classes as the "C" locale has them, whatever locale the process has chosen.

namespace Qv::detail {

constexpr bool isDigit(char character) noexcept
{
    return character >= '0' && character <= '9';
}

constexpr bool isLetter(char character) noexcept
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

constexpr bool isPunctuation(char character) noexcept
{
    bool const isVisible = character >= '!' && character <= '~';
    return isVisible && !isLetter(character) && !isDigit(character);
}

}  // namespace Qv::detail
