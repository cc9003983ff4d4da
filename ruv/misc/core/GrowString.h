#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstddef>
#include <memory>
#include <string_view>

/// An unshared 8-bit buffer that grows as text and numbers are appended: the target of every `printOn`.
///
///     GrowString line;
///     line << "frame " << 42;
///
/// Unlike `WispenString` it stores, counts and copies NULs, and it tells "no storage" from the empty text. Any argument
/// may point into the buffer itself. An operation that can't get its storage, or would reach 2^31 characters, throws
/// `Qv::Exception::BadAlloc` and leaves the text as it was. One thread at a time.
class RUV_EXPORT GrowString {
public:
    GrowString() = default;
    GrowString(char const* text);
    explicit GrowString(char character);

    GrowString(GrowString const& other);
    GrowString(GrowString&& other) noexcept;
    GrowString& operator=(GrowString other) noexcept;

    /// Null is `reset()`. Any other text leaves the number format alone.
    GrowString& operator=(char const* text);
    GrowString& operator=(char character);
    GrowString& operator=(WispenString<char> const& text);

    /// Back to no storage and the default number format.
    void reset() noexcept;

    /// Like `reset()`, but the storage isn't freed: whoever kept its address now owns it, and ends it with `delete[]`.
    void init() noexcept;

    /// Moves the storage and the number format to `target`, and leaves this buffer as new.
    void transferContent(GrowString& target) noexcept;

    /// The storage, terminated; null when there is none.
    operator char const*() const noexcept { return text_.get(); }
    char* data() noexcept { return text_.get(); }

    /// Terminated, and never null.
    char const* c_str() const noexcept { return text_ ? text_.get() : ""; }
    std::string_view view() const noexcept { return {c_str(), length_}; }

    unsigned size() const noexcept { return length_; }
    bool empty() const noexcept { return length_ == 0; }
    unsigned capacity() const noexcept { return capacity_; }

    /// NUL at or past the end.
    char operator[](unsigned index) const noexcept { return index < length_ ? text_[index] : '\0'; }

    /// At or past the end, first extends the text to reach `index`, with a blank in place of the old terminator.
    char& operator[](unsigned index);

    /// The capacity for `length` characters: the smallest power of two above it.
    static unsigned sizeFor(unsigned length);

    /// Makes the capacity exactly `sizeFor(length)`, and cuts a text that no longer fits. Always true.
    bool resizeFor(unsigned length);

    /// Sets the length, for a caller who then writes the new characters through `data()`.
    void growTo(unsigned length);

    /// Null, and a buffer without storage, change nothing.
    GrowString& append(char const* text);
    GrowString& append(GrowString const& other);
    GrowString& append(char character);

    /// Appends `count` bytes as they are. The middle argument is ignored.
    GrowString& appendSegment(char const* bytes, int, unsigned count);

    /// Appends what `printf` would write, however long. Here alone, no argument may point into the buffer.
    [[gnu::format(printf, 2, 3)]] GrowString& appendFormatted(char const* format, ...);

    GrowString& operator<<(char const* text) { return append(text); }
    GrowString& operator<<(char character) { return append(character); }
    GrowString& operator<<(bool value) { return append(value ? "true" : "false"); }

    /// Decimal in a field of `width`, or in `hexMode` all the type's digits in upper case.
    GrowString& operator<<(int value);
    GrowString& operator<<(unsigned value);
    GrowString& operator<<(unsigned short value);

    /// In a field of `width`: with `precision` decimals, or as "%g" when that is negative.
    GrowString& operator<<(double value);

    /// Always six decimals, whatever the number format.
    GrowString& operator<<(float value);

    /// Texts are compared up to their first NUL. No storage equals only null, or a buffer without storage.
    bool operator==(char const* text) const noexcept;
    bool operator==(GrowString const& other) const noexcept;

    // The number format. It stays until it is changed.
    bool hexMode = false;
    int width = 0;  // A negative one aligns left.
    int precision = -1;

private:
    using Storage = std::unique_ptr<char[]>;

    Storage reallocateFor(std::size_t length);
    GrowString& writeAt(unsigned pos, std::string_view bytes);
    void setLength(unsigned length) noexcept;
    void swap(GrowString& other) noexcept;

    Storage text_;
    unsigned capacity_ = 0;
    unsigned length_ = 0;
};
