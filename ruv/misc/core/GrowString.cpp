#include "ruv/misc/core/GrowString.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/platform/base/PrivateLocale.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kMaxLength = 0x7FFF'FFFF;

unsigned checkedLength(std::size_t length)
{
    if (length > kMaxLength)
        Qv::Exception::throwBadAlloc();
    return static_cast<unsigned>(length);
}

}  // namespace

GrowString::GrowString(char const* text)
{
    if (!text)
        return;
    length_ = checkedLength(std::strlen(text));
    capacity_ = length_ + 1;
    text_ = std::make_unique_for_overwrite<char[]>(capacity_);
    std::copy_n(text, capacity_, text_.get());
}

GrowString::GrowString(char character)
{
    append(character);
}

GrowString::GrowString(GrowString const& other)
    : hexMode(other.hexMode), width(other.width), precision(other.precision), capacity_(other.capacity_),
      length_(other.length_)
{
    if (!other.text_)
        return;
    text_ = std::make_unique_for_overwrite<char[]>(capacity_);
    std::copy_n(other.text_.get(), capacity_, text_.get());
}

GrowString::GrowString(GrowString&& other) noexcept
{
    swap(other);
}

GrowString& GrowString::operator=(GrowString other) noexcept
{
    swap(other);
    return *this;
}

GrowString& GrowString::operator=(char const* text)
{
    return text ? writeAt(0, text) : *this = GrowString();
}

GrowString& GrowString::operator=(char character)
{
    return writeAt(0, {&character, 1});
}

GrowString& GrowString::operator=(WispenString<char> const& text)
{
    return *this = text.c_str();
}

void GrowString::reset() noexcept
{
    *this = GrowString();
}

void GrowString::init() noexcept
{
    static_cast<void>(text_.release());
    reset();
}

void GrowString::transferContent(GrowString& target) noexcept
{
    target = std::move(*this);
}

char& GrowString::operator[](unsigned index)
{
    if (index >= length_) {
        unsigned const oldLength = length_;
        growTo(checkedLength(std::size_t{index} + 1));
        text_[oldLength] = ' ';
    }
    return text_[index];
}

unsigned GrowString::sizeFor(unsigned length)
{
    return std::bit_ceil(checkedLength(length) + 1);
}

bool GrowString::resizeFor(unsigned length)
{
    reallocateFor(length);
    return true;
}

void GrowString::growTo(unsigned length)
{
    reallocateFor(length);
    setLength(length);
}

GrowString& GrowString::append(char const* text)
{
    return text ? writeAt(length_, text) : *this;
}

GrowString& GrowString::append(GrowString const& other)
{
    return other.text_ ? writeAt(length_, other.view()) : *this;
}

GrowString& GrowString::append(char character)
{
    return writeAt(length_, {&character, 1});
}

GrowString& GrowString::appendSegment(char const* bytes, int, unsigned count)
{
    return writeAt(length_, {bytes, count});
}

GrowString& GrowString::operator<<(int value)
{
    return hexMode ? *this << static_cast<unsigned>(value) : appendFormatted("%*d", width, value);
}

GrowString& GrowString::operator<<(unsigned value)
{
    return hexMode ? appendFormatted("%08X", value) : appendFormatted("%*u", width, value);
}

GrowString& GrowString::operator<<(unsigned short value)
{
    return hexMode ? appendFormatted("%04X", value) : appendFormatted("%*d", width, value);
}

GrowString& GrowString::operator<<(double value)
{
    return precision >= 0 ? appendFormatted("%*.*f", width, precision, value) : appendFormatted("%*g", width, value);
}

GrowString& GrowString::operator<<(float value)
{
    return appendFormatted("%f", value);
}

bool GrowString::operator==(char const* text) const noexcept
{
    return text_ && text ? std::strcmp(text_.get(), text) == 0 : text_.get() == text;
}

bool GrowString::operator==(GrowString const& other) const noexcept
{
    return length_ == other.length_ && *this == other.text_.get();
}

/// Returns the storage that was replaced, if any, for a caller whose argument may point into it.
GrowString::Storage GrowString::reallocateFor(std::size_t length)
{
    unsigned const capacity = sizeFor(checkedLength(length));
    if (capacity == capacity_)
        return nullptr;

    Storage storage = std::make_unique_for_overwrite<char[]>(capacity);
    unsigned const kept = std::min(length_, capacity - 1);
    std::copy_n(text_.get(), kept, storage.get());
    std::fill(storage.get() + kept, storage.get() + capacity, ' ');

    text_.swap(storage);
    capacity_ = capacity;
    setLength(kept);
    return storage;
}

/// Makes `bytes` the text from `pos` on.
GrowString& GrowString::writeAt(unsigned pos, std::string_view bytes)
{
    std::size_t const length = pos + bytes.size();
    Storage const replaced = reallocateFor(length);
    std::char_traits<char>::move(text_.get() + pos, bytes.data(), bytes.size());
    setLength(static_cast<unsigned>(length));
    return *this;
}

GrowString& GrowString::appendFormatted(char const* format, ...)
{
    Qv::ScopedPrivateLocale const locale;
    std::array<char, 64> local;
    std::va_list arguments;

    va_start(arguments, format);
    // A failure gives -1, which is then refused as too long.
    auto const length = static_cast<unsigned>(std::vsnprintf(local.data(), local.size(), format, arguments));
    va_end(arguments);
    if (length < local.size())
        return appendSegment(local.data(), 0, length);

    unsigned const start = length_;
    growTo(checkedLength(std::size_t{start} + length));
    va_start(arguments, format);
    std::vsnprintf(text_.get() + start, length + 1, format, arguments);
    va_end(arguments);
    return *this;
}

void GrowString::setLength(unsigned length) noexcept
{
    length_ = length;
    text_[length] = '\0';
}

void GrowString::swap(GrowString& other) noexcept
{
    std::swap(text_, other.text_);
    std::swap(capacity_, other.capacity_);
    std::swap(length_, other.length_);
    std::swap(hexMode, other.hexMode);
    std::swap(width, other.width);
    std::swap(precision, other.precision);
}
