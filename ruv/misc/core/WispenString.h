#pragma once

#include "ruv/misc/core/Ptr.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string_view>

namespace StringHelpers {

/// The length of a terminated text, but at most `limit`. Reads no further than either.
inline std::size_t boundedLength(char const* text, std::size_t limit) noexcept
{
    auto const* const nul = static_cast<char const*>(std::memchr(text, 0, limit));
    return nul ? static_cast<std::size_t>(nul - text) : limit;
}

inline std::size_t boundedLength(wchar_t const* text, std::size_t limit) noexcept
{
    return wcsnlen(text, limit);
}

/// Fills `count` characters from a terminated text, with NULs once that has ended (at once for null). Writes no
/// terminator after them.
template <class T>
void copy(T* destination, T const* source, unsigned count) noexcept
{
    if (count == 0)
        return;
    std::size_t const length = source ? boundedLength(source, count) : 0;
    std::char_traits<T>::move(destination, source, length);
    if (length != count) [[unlikely]]
        std::char_traits<T>::assign(destination + length, count - length, T());
}

}  // namespace StringHelpers

/// The library's text: `WispenString<char>` holds 8-bit text, usually UTF-8, and `WispenString<wchar_t>` UTF-32.
///
/// Copies share one buffer until one of them is changed, so copying never allocates; nor does an empty string. Strings
/// that share a buffer may live on different threads, but one string object belongs to one thread at a time.
///
/// It holds text, not bytes. Whatever copies characters stops at a NUL and fills the rest of the length with NULs, and
/// comparisons end at the first NUL. A null `T const*` counts as the empty text. Any argument may point into the string
/// itself.
///
/// An operation that can't get its buffer, or would reach 2^31 characters, throws `Qv::Exception::BadAlloc` and leaves
/// the string as it was.
template <class T>
class WispenString {
    static_assert(std::is_same_v<T, char> || std::is_same_v<T, wchar_t>);

public:
    using value_type = T;
    using View = std::basic_string_view<T>;

    /// As a position, "not found"; as a count, "up to the end".
    static constexpr unsigned npos = ~0u;

    /// The header of a buffer. The characters follow it in the same block.
    struct Impl {
        struct DtorTraits {
            static void destroy(Impl* buffer) noexcept;
        };

        T* characters;
        unsigned length;
        unsigned capacity;  // With the terminator.
        Qv::RefCount holderCount_;
    };

    constexpr WispenString() noexcept = default;
    WispenString(T const* text);
    WispenString(T const* text, std::size_t length);
    explicit WispenString(View text) : WispenString(text.data(), text.size()) {}

    /// A string of `length` unset characters, to be filled through `writableData()`. Its capacity is the smallest power
    /// of two above the length when `rounded`, as that of every other new buffer, and else the length plus 1.
    [[nodiscard]] static WispenString createImpl(unsigned length, bool rounded);

    /// The run `a`, then the run `b`.
    [[nodiscard]] static WispenString join(T const* a, unsigned aCount, T const* b, unsigned bCount);

    WispenString& operator=(T const* text);

    // Reading

    unsigned size() const noexcept { return buffer_ ? buffer_->length : 0; }
    bool empty() const noexcept { return size() == 0; }

    /// Counts the terminator. 0 without a buffer.
    unsigned capacity() const noexcept { return buffer_ ? buffer_->capacity : 0; }

    /// Terminated, never null, and valid until this string is changed.
    T const* c_str() const noexcept { return buffer_ ? buffer_->characters : kEmptyText; }
    T const* data() const noexcept { return c_str(); }
    View view() const noexcept { return {c_str(), size()}; }

    T const* begin() const noexcept { return c_str(); }
    T const* end() const noexcept { return c_str() + size(); }

    /// `index` is at most `size()`, where the terminator lies.
    T operator[](unsigned index) const noexcept { return c_str()[index]; }

    // Searching. Those that give a position give `npos` for "nowhere".

    unsigned find(T character, unsigned from = 0) const noexcept { return position(view().find(character, from)); }
    unsigned find(View text, unsigned from = 0) const noexcept { return position(view().find(text, from)); }
    unsigned rfind(T character) const noexcept { return position(view().rfind(character)); }
    bool contains(T character) const noexcept { return find(character) != npos; }
    bool contains(View text) const noexcept { return find(text) != npos; }
    bool startsWith(View text) const noexcept { return view().starts_with(text); }
    bool endsWith(View text) const noexcept { return view().ends_with(text); }

    // Changing. The sole holder of a buffer appends and resizes in place while the text fits.

    /// Grows by `count` characters, even if `text` ends before that.
    WispenString& append(T const* text, unsigned count)
    {
        // The header is read once: for all that the compiler knows, the count's load or a character could change it.
        Impl* const buffer = buffer_.get();
        if (!buffer || !ownsWithRoomFor(*buffer, std::size_t{buffer->length} + count)) [[unlikely]]
            return appendInNewBuffer(text, count);
        unsigned const length = buffer->length;
        T* const end = buffer->characters + length;
        if (count <= kShortCount && text && apart(text, end, count)) [[likely]]
            copyShort(end, text, count);
        else
            StringHelpers::copy(end, text, count);
        end[count] = T();
        buffer->length = length + count;
        return *this;
    }

    /// Does nothing for NUL.
    WispenString& append(T character)
    {
        if (character == T())
            return *this;
        unsigned const length = size();
        if (!canHoldInPlace(std::size_t{length} + 1)) [[unlikely]]
            return appendInNewBuffer(&character, 1);
        buffer_->characters[length] = character;
        setLength(length + 1);
        return *this;
    }

    WispenString& append(View text) { return append(text.data(), checkedLength(text.size())); }
    WispenString& append(T const* text) { return append(viewOf(text)); }
    WispenString& append(WispenString const& other) { return append(other.c_str(), other.size()); }

    WispenString& operator+=(T character) { return append(character); }
    WispenString& operator+=(View text) { return append(text); }
    WispenString& operator+=(T const* text) { return append(text); }
    WispenString& operator+=(WispenString const& other) { return append(other); }

    /// `index` is below `size()`. A shared buffer stays shared when the character is already there.
    void setAt(unsigned index, T character);

    /// Sets the length, for a caller who then writes all the characters through `writableData()`.
    void resizeFor(unsigned length);

    /// Sets the length and keeps the characters that fit. Further ones are the caller's to write.
    void resize(unsigned length);

    void clear() noexcept { buffer_.decRef(); }

    /// Makes this string the sole holder of its buffer.
    void unshare();

    /// The `size()` characters, unshared, to be written before the string is next copied. Null when there are none.
    T* writableData();

    /// Removes up to `count` characters. Does nothing from a position at or past the end.
    void erase(unsigned pos, unsigned count = npos);

    /// Puts `textCount` characters of `text` in place of up to `count`. Does nothing from a position at or past the
    /// end, so it can't append.
    void replace(unsigned pos, unsigned count, T const* text, unsigned textCount);

    // Deriving

    /// Up to `count` characters. Empty from a position at or past the end.
    [[nodiscard]] WispenString substr(unsigned pos, unsigned count = npos) const;

    /// A copy with `with` in place of each `find`, from left to right. What is put in isn't searched again. An empty
    /// `find` occurs nowhere.
    [[nodiscard]] WispenString substitute(T const* find, T const* with) const;
    [[nodiscard]] WispenString substitute(T const* find, WispenString const& with) const;

    [[nodiscard]] WispenString operator+(T const* text) const { return joinViews(view(), viewOf(text)); }
    [[nodiscard]] WispenString operator+(WispenString const& other) const { return joinViews(view(), other.view()); }
    [[nodiscard]] WispenString operator+(T character) const
    {
        return joinViews(view(), View(&character, character != T()));
    }
    [[nodiscard]] friend WispenString operator+(T const* text, WispenString const& other)
    {
        return joinViews(viewOf(text), other.view());
    }

    // Comparing, as `strcmp` and `wcscmp` do

    bool operator==(T const* text) const noexcept { return compare(text) == 0; }
    bool operator==(WispenString const& other) const noexcept { return compare(other.c_str()) == 0; }
    std::weak_ordering operator<=>(T const* text) const noexcept { return compare(text) <=> 0; }
    std::weak_ordering operator<=>(WispenString const& other) const noexcept { return compare(other.c_str()) <=> 0; }

    int compare(T const* text) const noexcept
    {
        if constexpr (std::is_same_v<T, char>)
            return std::strcmp(c_str(), text ? text : kEmptyText);
        else
            return std::wcscmp(c_str(), text ? text : kEmptyText);
    }

private:
    static constexpr T kEmptyText[1] = {};
    static constexpr std::size_t kMaxLength = 0x7FFF'FFFF;

    /// Appends of at most this many characters copy and look for a NUL in one pass, as calls would cost more.
    static constexpr unsigned kShortCount = 16;

    /// Whether `count` characters at `text` and at `destination` don't overlap. A text that runs into the place of the
    /// terminator must be read as it was, which a one-pass copy wouldn't.
    static bool apart(T const* text, T const* destination, unsigned count) noexcept
    {
        auto const from = reinterpret_cast<std::uintptr_t>(text);
        auto const to = reinterpret_cast<std::uintptr_t>(destination);
        std::uintptr_t const bytes = std::uintptr_t{count} * sizeof(T);
        return from + bytes <= to || to + bytes <= from;
    }

    /// As `StringHelpers::copy`, for runs that are `apart`.
    static void copyShort(T* destination, T const* text, unsigned count) noexcept
    {
        unsigned copied = 0;
        for (; copied < count && text[copied] != T(); ++copied)
            destination[copied] = text[copied];
        for (; copied < count; ++copied)
            destination[copied] = T();
    }

    static View viewOf(T const* text) noexcept { return text ? View(text) : View(kEmptyText, 0); }
    static unsigned position(std::size_t index) noexcept { return static_cast<unsigned>(index); }

    [[noreturn]] static void throwTooLong();
    static unsigned checkedLength(std::size_t length)
    {
        if (length > kMaxLength) [[unlikely]]
            throwTooLong();
        return static_cast<unsigned>(length);
    }

    static WispenString joinViews(View a, View b);

    bool canHoldInPlace(std::size_t length) const noexcept { return buffer_ && ownsWithRoomFor(*buffer_, length); }

    static bool ownsWithRoomFor(Impl const& buffer, std::size_t length) noexcept
    {
        return buffer.holderCount_.load(std::memory_order_acquire) == 1 && length < buffer.capacity;
    }

    void setLength(unsigned length) noexcept
    {
        Impl& buffer = *buffer_;
        buffer.length = length;
        buffer.characters[length] = T();
    }

    WispenString& appendInNewBuffer(T const* text, unsigned count);
    WispenString substituteViews(View find, View with) const;

    Qv::Ptr<Impl, typename Impl::DtorTraits> buffer_;
};

extern template class WispenString<char>;
extern template class WispenString<wchar_t>;

/// Removes the blanks at the end. Only the space character is a blank.
template <class S>
void trimTrailingSpaces(S& text)
{
    auto const last = text.view().find_last_not_of(' ');
    text.erase(last == S::View::npos ? 0 : static_cast<unsigned>(last + 1));
}

/// The text without the blanks at either end. Only the space character is a blank.
template <class S>
[[nodiscard]] S trimSpaces(S const& text)
{
    auto const first = text.view().find_first_not_of(' ');
    if (first == S::View::npos)
        return {};
    S trimmed = text.substr(static_cast<unsigned>(first));
    trimTrailingSpaces(trimmed);
    return trimmed;
}

/// Like equality, looks no further than the first NUL.
template <class T>
struct std::hash<WispenString<T>> {
    std::size_t operator()(WispenString<T> const& text) const noexcept
    {
        return std::hash<std::basic_string_view<T>>()(text.c_str());
    }
};
