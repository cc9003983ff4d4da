#include "ruv/platform/base/UUID.h"

#include <optional>
#include <string_view>

#include <uuid/uuid.h>

namespace Qv {
namespace {

constexpr std::string_view kLayout = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
static_assert(kLayout.size() == UUID::kTextLength);

constexpr unsigned kBitsPerDigit = 4;
constexpr unsigned kDigitsPerWord = 8;

std::optional<std::uint32_t> hexValue(wchar_t digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return std::nullopt;
}

template <class T>
UUID::Words parse(T const* text)
{
    if (!text)
        return {};
    UUID::Words words{};
    unsigned digits = 0;
    for (char const place : kLayout) {
        T const character = *text++;
        if (place == '-') {
            if (character != '-')
                return {};
            continue;
        }
        auto const value = hexValue(character);
        if (!value)
            return {};
        std::uint32_t& word = words[digits++ / kDigitsPerWord];
        word = word << kBitsPerDigit | *value;
    }
    return *text == T() ? words : UUID::Words{};
}

template <class T>
void write(UUID::Words words, T* out)
{
    unsigned digits = 0;
    for (char const place : kLayout) {
        if (place == '-') {
            *out++ = '-';
            continue;
        }
        std::uint32_t& word = words[digits++ / kDigitsPerWord];
        *out++ = "0123456789abcdef"[word >> (32 - kBitsPerDigit)];
        word <<= kBitsPerDigit;
    }
    *out = T();
}

}  // namespace

UUID::UUID(char const* text) noexcept : words_(parse(text)) {}

UUID::UUID(wchar_t const* text) noexcept : words_(parse(text)) {}

UUID UUID::generate()
{
    uuid_t bytes;
    uuid_generate_random(bytes);
    Words words{};
    for (std::size_t i = 0; i < sizeof bytes; ++i) {
        std::uint32_t& word = words[i / sizeof(std::uint32_t)];
        word = word << 8 | bytes[i];
    }
    return UUID(words);
}

void UUID::asString(char* buffer) const noexcept
{
    write(words_, buffer);
}

void UUID::asWString(wchar_t* buffer) const noexcept
{
    write(words_, buffer);
}

}  // namespace Qv
