#include "ruv/misc/config/EscapedStrings.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr char kEscape = '\\';
constexpr int kDigitsInEscape = 3;
constexpr int kBitsInDigit = 3;
constexpr int kDigitMask = 7;

constexpr char kPadding = '0';
constexpr std::size_t kMaxPadding = 1024 * 1024;

void appendEscaped(WispenString<char>& line, char character)
{
    if (character >= ' ' && character <= '~' && character != kEscape) {
        line += character;
        return;
    }
    line += kEscape;
    if (character == kEscape) {
        line += kEscape;
        return;
    }
    for (int digit = kDigitsInEscape - 1; digit >= 0; --digit)
        line += static_cast<char>('0' + ((static_cast<signed char>(character) >> (digit * kBitsInDigit)) & kDigitMask));
}

// A `Source` is called for each next character, and gives nothing at its end.

/// The byte for what follows a backslash. Its characters aren't checked to be digits.
template <class Source>
std::optional<char> decodeEscape(Source& next)
{
    unsigned byte = 0;
    for (int digit = 0; digit < kDigitsInEscape; ++digit) {
        std::optional<char> const character = next();
        if (!character || (digit == 0 && character == kEscape))
            return character;
        byte = byte << kBitsInDigit | static_cast<unsigned>(*character - '0');
    }
    return static_cast<char>(byte);
}

/// Up to `length` characters. Memory grows with what the source really holds.
template <class Source>
std::string decode(Source& next, std::size_t length, bool escaped)
{
    std::string text;
    while (text.size() < length) {
        std::optional<char> character = next();
        if (escaped && character == kEscape)
            character = decodeEscape(next);
        if (!character)
            break;
        text += *character;
    }
    return text;
}

WispenString<char> padded(std::string text, std::size_t length)
{
    if (length - text.size() <= kMaxPadding)
        text.resize(length, kPadding);
    // The constructors would stop at a decoded NUL.
    auto result = WispenString<char>::createImpl(static_cast<unsigned>(text.size()), /*rounded=*/true);
    std::ranges::copy(text, result.writableData());
    return result;
}

std::size_t wantedLength(int stated)
{
    return static_cast<std::size_t>(std::max(stated, 0));
}

}  // namespace

WispenString<char> sputestring(char const* text)
{
    WispenString<char> line;
    for (char const character : std::string_view(text ? text : ""))
        appendEscaped(line, character);
    return line;
}

void putestring(std::ofstream* stream, char const* text)
{
    *stream << sputestring(text).view() << std::endl;
}

WispenString<char> sgetestring(char const* text, int length, bool escaped)
{
    auto next = [&] { return text && *text != '\0' ? std::optional(*text++) : std::nullopt; };
    std::size_t const wanted = wantedLength(length);
    return padded(decode(next, wanted, escaped), wanted);
}

WispenString<char> getestring(std::ifstream* stream, int length)
{
    auto next = [stream] {
        char character = 0;
        return stream->get(character) && character != '\n' ? std::optional(character) : std::nullopt;
    };
    std::size_t const wanted = wantedLength(length);
    std::string text = decode(next, wanted, /*escaped=*/true);
    if (text.size() == wanted)
        stream->ignore();
    return padded(std::move(text), wanted);
}
