#include "ruv/misc/core/NaturalOrder.h"

#include "ruv/platform/base/PrivateLocale.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include <ctype.h>
#include <strings.h>
#include <wchar.h>

namespace {

constexpr std::size_t kWholeText = std::numeric_limits<std::ptrdiff_t>::max();

int compareIgnoringCase(char const* a, char const* b, std::size_t most)
{
    return strncasecmp_l(a, b, most, Qv::privateLocale());
}

int compareIgnoringCase(wchar_t const* a, wchar_t const* b, std::size_t most)
{
    return wcsncasecmp_l(a, b, most, Qv::privateLocale());
}

constexpr bool isDigit(int character)
{
    return character >= '0' && character <= '9';
}

/// The length of the run of digits, or of other characters, at the start of a text that isn't empty.
template <class T>
std::size_t runLength(T const* text)
{
    std::size_t length = 1;
    while (text[length] && isDigit(text[length]) == isDigit(text[0]))
        ++length;
    return length;
}

template <class T>
std::int64_t leadingNumber(T const* text)
{
    constexpr std::int64_t kGreatest = std::numeric_limits<std::int64_t>::max();
    std::int64_t number = 0;
    for (; isDigit(*text); ++text) {
        int const digit = *text - '0';
        if (number > (kGreatest - digit) / 10)
            return kGreatest;
        number = number * 10 + digit;
    }
    return number;
}

template <class T>
int compareNaturally(T const* a, T const* b)
{
    if (!a || !b)
        return (a && *a) - (b && *b);

    while (*a && *b && isDigit(*a) == isDigit(*b)) {
        if (std::int64_t const first = leadingNumber(a), second = leadingNumber(b); first != second)
            return first < second ? -1 : 1;

        std::size_t const length = runLength(a);
        if (length != runLength(b))
            break;
        if (int const order = compareIgnoringCase(a, b, length))
            return order;
        a += length;
        b += length;
    }
    return compareIgnoringCase(a, b, kWholeText);
}

char const* skipWhiteSpace(char const* text)
{
    while (isspace_l(static_cast<unsigned char>(*text), Qv::privateLocale()))
        ++text;
    return text;
}

}  // namespace

int strxcmp(char const* a, char const* b)
{
    return compareNaturally(a, b);
}

int wstrxcmp(wchar_t const* a, wchar_t const* b)
{
    return compareNaturally(a, b);
}

int strycmp(char const* a, char const* b)
{
    for (;; ++a, ++b) {
        a = skipWhiteSpace(a);
        b = skipWhiteSpace(b);
        if (!*a || compareIgnoringCase(a, b, 1) != 0)
            return static_cast<signed char>(*b) - static_cast<signed char>(*a);
    }
}
