#include "ruv/platform/base/NumberText.h"

#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/base/WhiteSpace.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace Qv {
namespace {

constexpr double kSmallestWithoutExponent = 1e-6;
constexpr double kSmallestLargeWithExponent = 1e21;

/// No `double` has more decimals than this that aren't zero.
constexpr int kMaxDecimals = 1074;

/// Holds the longest number: a sign, 309 digits, the point and the decimals.
using Digits = std::array<char, 311 + kMaxDecimals>;

/// The text lies in `digits`.
template <class... NumberAndFormat>
std::string_view format(Digits& digits, NumberAndFormat... arguments)
{
    return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), arguments...).ptr};
}

std::string_view withoutTrailingZeros(std::string_view number)
{
    if (number.find('.') == number.npos)
        return number;
    number = number.substr(0, number.find_last_not_of('0') + 1);
    number.remove_suffix(number.ends_with('.'));
    return number;
}

std::string_view withoutSignOfZero(std::string_view number)
{
    number.remove_prefix(number.starts_with('-') && number.find_first_not_of("-0.") == number.npos);
    return number;
}

/// Without what `from_chars` doesn't take: leading white space and a plus sign.
std::string_view startOfNumber(std::string_view text)
{
    while (!text.empty() && isWhiteSpace(text.front()))
        text.remove_prefix(1);
    text.remove_prefix(text.starts_with('+') && !text.starts_with("+-"));
    return text;
}

template <class Number>
std::optional<Number> read(WispenString<char> const& text)
{
    std::string_view const number = startOfNumber(text.view());
    Number value{};
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace

WispenString<char> StringFromInteger(int value)
{
    Digits digits;
    return WispenString<char>(format(digits, value));
}

WispenString<wchar_t> WStringFromInteger(long value)
{
    Digits digits;
    return fromUTF8(format(digits, value));
}

WispenString<char> StringFromFloat(double value)
{
    double const size = std::abs(value);
    bool const plain = size == 0 || (size >= kSmallestWithoutExponent && size < kSmallestLargeWithExponent);
    Digits digits;
    return WispenString<char>(format(digits, value, plain ? std::chars_format::fixed : std::chars_format::scientific));
}

WispenString<wchar_t> WStringFromFloat(double value, int decimals, bool dropTrailingZeros)
{
    Digits digits;
    auto const number = format(digits, value, std::chars_format::fixed, std::clamp(decimals, 0, kMaxDecimals));
    return fromUTF8(withoutSignOfZero(dropTrailingZeros ? withoutTrailingZeros(number) : number));
}

int IntFromWString(WispenString<wchar_t> const& text, int fallback)
{
    return static_cast<int>(UIntFromString(toUTF8(text), static_cast<unsigned>(fallback)));
}

unsigned UIntFromString(WispenString<char> const& text, unsigned fallback)
{
    std::string_view number = startOfNumber(text.view());
    bool const negative = number.starts_with('-');
    number.remove_prefix(negative);
    number = number.substr(0, number.find_first_not_of("0123456789"));
    if (number.empty())
        return fallback;

    unsigned value = 0;
    for (char const digit : number)
        value = value * 10 + static_cast<unsigned>(digit - '0');
    return negative ? 0 - value : value;
}

std::int64_t Int64FromWString(WispenString<wchar_t> const& text, std::int64_t fallback)
{
    return read<std::int64_t>(toUTF8(text)).value_or(fallback);
}

double FloatFromWString(WispenString<wchar_t> const& text, double fallback)
{
    auto const value = read<double>(toUTF8(text));
    return value && std::isfinite(*value) ? *value : fallback;
}

}  // namespace Qv
