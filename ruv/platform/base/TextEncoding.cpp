#include "ruv/platform/base/TextEncoding.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <type_traits>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

// The first code points that take two, three and four bytes.
constexpr char32_t kFirstOfTwo = 0x80;
constexpr char32_t kFirstOfThree = 0x800;
constexpr char32_t kFirstOfFour = 0x10000;

/// Text is converted this many units at a time, so that the compiler can do a block of ASCII in vector registers.
constexpr std::ptrdiff_t kBlock = 16;

template <class T>
std::basic_string_view<T> beforeNul(std::basic_string_view<T> text)
{
    return text.empty() ? text : text.substr(0, StringHelpers::boundedLength(text.data(), text.size()));
}

/// A length that no string can have stays one, so that `createImpl` refuses it.
template <class T>
WispenString<T> unsetText(std::size_t length)
{
    return WispenString<T>::createImpl(static_cast<unsigned>(std::min<std::size_t>(length, UINT_MAX)), true);
}

template <class T>
bool isAsciiBlock(T const* block)
{
    std::make_unsigned_t<T> bits = 0;
#pragma GCC unroll 1
    for (std::ptrdiff_t i = 0; i < kBlock; ++i)
        bits |= static_cast<std::make_unsigned_t<T>>(block[i]);
    return bits < kFirstOfTwo;
}

template <class In, class Out>
void copyBlock(In const* __restrict in, Out* __restrict out)
{
    for (std::ptrdiff_t i = 0; i < kBlock; ++i)
        out[i] = static_cast<Out>(static_cast<std::make_unsigned_t<In>>(in[i]));
}

/// Copies ASCII, and has `convertOne(in, out)` convert and step over anything else. Returns the end of what it wrote.
template <class In, class Out, class ConvertOne>
Out* transcode(In const* in, In const* end, Out* out, ConvertOne convertOne)
{
    while (in < end) {
        std::ptrdiff_t const count = std::min(end - in, kBlock);
        if (count == kBlock && isAsciiBlock(in)) {
            copyBlock(in, out);
            in += kBlock;
            out += kBlock;
            continue;
        }
        for (In const* const blockEnd = in + count; in < blockEnd;) {
            if (static_cast<std::make_unsigned_t<In>>(*in) < kFirstOfTwo)
                *out++ = static_cast<Out>(*in++);
            else
                convertOne(in, out);
        }
    }
    return out;
}

bool isEncodable(char32_t code)
{
    return code < kFirstSurrogate || (code > kLastSurrogate && code <= kLastCodePoint);
}

/// What can't be encoded counts three bytes, as its replacement does.
std::size_t encodedLength(std::wstring_view text)
{
    constexpr std::size_t kRun = 1 << 20;  // Short enough for a 32-bit sum, which vectorises twice as wide.
    std::size_t length = text.size();
    for (std::size_t start = 0; start < text.size(); start += kRun) {
        std::uint32_t extra = 0;
        for (char32_t const code : text.substr(start, kRun))
            extra += (code >= kFirstOfTwo) + (code >= kFirstOfThree) + (code >= kFirstOfFour && code <= kLastCodePoint);
        length += extra;
    }
    return length;
}

char* encodeNonAscii(char32_t code, char* out)
{
    auto const continuation = [&code](int shift) { return static_cast<char>(0x80 | (code >> shift & 0x3F)); };

    if (!isEncodable(code))
        code = kReplacement;
    if (code < kFirstOfThree) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
    } else if (code < kFirstOfFour) {
        *out++ = static_cast<char>(0xE0 | code >> 12);
        *out++ = continuation(6);
    } else {
        *out++ = static_cast<char>(0xF0 | code >> 18);
        *out++ = continuation(12);
        *out++ = continuation(6);
    }
    *out++ = continuation(0);
    return out;
}

/// How many bytes at `in`, which hold no whole character, could have begun one. At least 1.
[[gnu::cold]] std::ptrdiff_t brokenLength(char const* in, char const* end)
{
    unsigned const lead = static_cast<unsigned char>(in[0]);
    if (lead < 0xE0 || lead > 0xF4 || end - in < 2)
        return 1;

    // The narrower ranges of second bytes rule out overlong forms, surrogates and codes beyond the last.
    unsigned const second = static_cast<unsigned char>(in[1]);
    unsigned const lowest = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned const highest = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (second < lowest || second > highest)
        return 1;
    return end - in > 2 && (in[2] & 0xC0) == 0x80 ? 3 : 2;
}

/// Steps over a sequence of `length` bytes if it is whole, and the shortest form of a character.
template <int length, char32_t first>
bool decodeSequence(char const*& in, char const* end, wchar_t& character)
{
    if (end - in < length)
        return false;
    char32_t code = in[0] & (0xFF >> length);  // A lead byte beyond the longest form gives a code beyond the last.
    unsigned payloads = 0;
#pragma GCC unroll 4
    for (int i = 1; i < length; ++i) {
        unsigned const payload = static_cast<unsigned char>(in[i]) ^ 0x80;  // Below 0x40 for a continuation byte.
        payloads |= payload;
        code = code << 6 | payload;
    }
    if (payloads >= 0x40 || code < first || !isEncodable(code))
        return false;
    character = static_cast<wchar_t>(code);
    in += length;
    return true;
}

wchar_t decodeNonAscii(char const*& in, char const* end)
{
    unsigned const lead = static_cast<unsigned char>(*in);
    wchar_t character = kReplacement;
    bool const whole = lead < 0xE0   ? lead >= 0xC0 && decodeSequence<2, kFirstOfTwo>(in, end, character)
                       : lead < 0xF0 ? decodeSequence<3, kFirstOfThree>(in, end, character)
                                     : decodeSequence<4, kFirstOfFour>(in, end, character);
    if (!whole) [[unlikely]]
        in += brokenLength(in, end);
    return character;
}

/// `text` holds no NUL.
WispenString<wchar_t> decode(std::string_view text)
{
    if (text.empty())
        return {};
    auto wide = unsetText<wchar_t>(text.size());
    wchar_t* const first = wide.writableData();
    char const* const end = text.data() + text.size();
    wchar_t const* const last =
        transcode(text.data(), end, first, [end](char const*& in, wchar_t*& out) { *out++ = decodeNonAscii(in, end); });
    wide.resize(static_cast<unsigned>(last - first));
    return wide;
}

}  // namespace

WispenString<char> toUTF8(std::wstring_view text)
{
    text = beforeNul(text);
    if (text.empty())
        return {};
    auto narrow = unsetText<char>(encodedLength(text));
    transcode(text.data(), text.data() + text.size(), narrow.writableData(),
              [](wchar_t const*& in, char*& out) { out = encodeNonAscii(static_cast<char32_t>(*in++), out); });
    return narrow;
}

WispenString<wchar_t> fromUTF8(std::string_view text)
{
    return decode(beforeNul(text));
}

WispenString<wchar_t> fromUTF8(char const* text, int length)
{
    if (!text)
        return {};
    return decode({text, length < 0 ? std::strlen(text) : StringHelpers::boundedLength(text, length)});
}

WispenString<wchar_t> Qv::WStringFromAscii(char const* text)
{
    std::string_view const bytes = text ? text : "";
    if (bytes.empty())
        return {};
    auto wide = unsetText<wchar_t>(bytes.size());
    std::ranges::transform(bytes, wide.writableData(), [](unsigned char byte) { return static_cast<wchar_t>(byte); });
    return wide;
}
