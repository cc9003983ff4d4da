#include "ruv/misc/core/Base64.h"

#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/platform/base/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';

constexpr unsigned kBitsPerLetter = 6;
constexpr unsigned kBytesPerGroup = 3;
constexpr unsigned kLettersPerGroup = 4;
constexpr unsigned kSpareBytes = 10;

/// The two letters for each 12 bits, which halves the look-ups.
constexpr auto kLetterPairs = [] {
    std::array<std::array<char, 2>, kAlphabet.size() * kAlphabet.size()> pairs{};
    for (std::size_t bits = 0; bits < pairs.size(); ++bits)
        pairs[bits] = {kAlphabet[bits / kAlphabet.size()], kAlphabet[bits % kAlphabet.size()]};
    return pairs;
}();

/// All bits set, so that it shows in any group of which it is a part.
constexpr std::uint32_t kNoLetter = ~0u;
constexpr std::uint32_t kLargestGroup = 0xFF'FFFF;

constexpr auto kLetterValues = [] {
    std::array<std::uint32_t, 256> values{};
    values.fill(kNoLetter);
    for (std::uint32_t value = 0; value < kAlphabet.size(); ++value)
        values[static_cast<unsigned char>(kAlphabet[value])] = value;
    return values;
}();

/// Saturates at a length that no string can have.
unsigned encodedLength(unsigned long byteCount)
{
    constexpr unsigned long kLimit = std::numeric_limits<unsigned>::max();
    unsigned long const groups = (std::min(byteCount, kLimit) + kBytesPerGroup - 1) / kBytesPerGroup;
    return static_cast<unsigned>(std::min(groups * kLettersPerGroup, kLimit));
}

void encodeGroup(unsigned char const* bytes, char* letters)
{
    std::uint32_t const group = bytes[0] << 16 | bytes[1] << 8 | bytes[2];
    std::memcpy(letters, kLetterPairs[group / kLetterPairs.size()].data(), 2);
    std::memcpy(letters + 2, kLetterPairs[group % kLetterPairs.size()].data(), 2);
}

void encodeShortGroup(unsigned char const* bytes, unsigned long count, char* letters)
{
    std::array<unsigned char, kBytesPerGroup> completed{};
    std::copy_n(bytes, count, completed.begin());
    encodeGroup(completed.data(), letters);
    std::fill(letters + count + 1, letters + kLettersPerGroup, kPadding);
}

template <class T>
std::uint32_t letterValue(T character)
{
    std::size_t const code = static_cast<std::make_unsigned_t<T>>(character);
    return code < kLetterValues.size() ? kLetterValues[code] : kNoLetter;
}

/// Writes three bytes. False, with nothing written, unless all four characters are letters. Inline, since a call for
/// each group takes longer than the group.
template <class T>
[[gnu::always_inline]] inline bool decodeGroup(T const* letters, unsigned char* bytes)
{
    std::uint32_t const group = letterValue(letters[0]) << 3 * kBitsPerLetter |
                                letterValue(letters[1]) << 2 * kBitsPerLetter |
                                letterValue(letters[2]) << kBitsPerLetter | letterValue(letters[3]);
    if (group > kLargestGroup)
        return false;
    bytes[0] = static_cast<unsigned char>(group >> 16);
    bytes[1] = static_cast<unsigned char>(group >> 8);
    bytes[2] = static_cast<unsigned char>(group);
    return true;
}

/// Decodes the up to three letters with which a terminated text starts. Writes three bytes, and gives how many count.
template <class T>
unsigned decodeShortGroup(T const* letters, unsigned char* bytes)
{
    std::array<T, kLettersPerGroup> completed;
    completed.fill(kAlphabet.front());
    unsigned count = 0;
    for (; count < kLettersPerGroup - 1 && letterValue(letters[count]) != kNoLetter; ++count)
        completed[count] = letters[count];
    decodeGroup(completed.data(), bytes);
    return count * kBytesPerGroup / kLettersPerGroup;
}

template <class T>
Qv::Ptr<iMemHolder> decode(WispenString<T> const& text)
{
    auto block = Qv::makePtr<ByteBufferImpl>(text.size() + kSpareBytes);
    unsigned char* bytes = block->getBuffer();
    T const* letters = text.c_str();
    for (unsigned groups = text.size() / kLettersPerGroup; groups > 0 && decodeGroup(letters, bytes); --groups) {
        letters += kLettersPerGroup;
        bytes += kBytesPerGroup;
    }
    bytes += decodeShortGroup(letters, bytes);
    block->setUsed(static_cast<unsigned>(bytes - block->getBuffer()));
    return block;
}

}  // namespace

WispenString<char> base64Encode(unsigned char const* bytes, unsigned long count)
{
    if (!bytes || count == 0)
        return {};
    auto text = WispenString<char>::createImpl(encodedLength(count), true);
    char* letters = text.writableData();
    for (; count >= kBytesPerGroup; count -= kBytesPerGroup) {
        encodeGroup(bytes, letters);
        bytes += kBytesPerGroup;
        letters += kLettersPerGroup;
    }
    if (count > 0)
        encodeShortGroup(bytes, count, letters);
    return text;
}

WispenString<char> base64Encode(Qv::Ptr<iMemHolder> const& block)
{
    return block ? base64Encode(block->getBuffer(), block->getUsed()) : WispenString<char>();
}

WispenString<char> base64Encode(WispenString<char> const& text)
{
    return base64Encode(reinterpret_cast<unsigned char const*>(text.data()), text.size());
}

WispenString<wchar_t> base64Encode(WispenString<wchar_t> const& text)
{
    return fromUTF8(base64Encode(toUTF8(text)));
}

Qv::Ptr<iMemHolder> base64Decode(WispenString<char> const& text)
{
    return decode(text);
}

Qv::Ptr<iMemHolder> base64Decode(WispenString<wchar_t> const& text)
{
    return decode(text);
}
