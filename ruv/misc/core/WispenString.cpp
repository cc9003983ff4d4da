#include "ruv/misc/core/WispenString.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iAllocator.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cwchar>
#include <new>

namespace {

// As `StringHelpers::copy`, in one pass, where the runs can't overlap.

void copyApart(char* destination, char const* source, std::size_t count)
{
    std::strncpy(destination, source, count);
}

void copyApart(wchar_t* destination, wchar_t const* source, std::size_t count)
{
    std::wcsncpy(destination, source, count);
}

/// Fills a new buffer with one run of characters after another.
template <class T>
class RunWriter {
public:
    explicit RunWriter(T* start) : next_(start) {}

    RunWriter& write(T const* text, std::size_t count)
    {
        if (count == 0)
            return *this;  // Perhaps without a buffer to write into.
        if (text)
            copyApart(next_, text, count);
        else
            std::fill_n(next_, count, T());
        next_ += count;
        return *this;
    }

    T* next() const noexcept { return next_; }

private:
    T* next_;
};

/// Counts from left to right, without overlap.
template <class View>
std::size_t countOccurrences(View text, View find)
{
    std::size_t count = 0;
    for (auto at = text.find(find); at != View::npos; at = text.find(find, at + find.size()))
        ++count;
    return count;
}

}  // namespace

template <class T>
void WispenString<T>::Impl::DtorTraits::destroy(Impl* buffer) noexcept
{
    OS().allocator().free(buffer);
}

template <class T>
WispenString<T>::WispenString(T const* text) : WispenString(viewOf(text))
{
}

template <class T>
WispenString<T>::WispenString(T const* text, std::size_t length)
    : WispenString(createImpl(text ? checkedLength(length) : 0, true))
{
    if (buffer_)
        StringHelpers::copy(buffer_->characters, text, buffer_->length);
}

template <class T>
WispenString<T> WispenString<T>::createImpl(unsigned length, bool rounded)
{
    WispenString created;
    if (checkedLength(length) == 0)
        return created;

    unsigned const capacity = rounded ? std::bit_ceil(length + 1) : length + 1;
    auto* const block = static_cast<std::byte*>(OS().allocator().allocate(sizeof(Impl) + capacity * sizeof(T)));
    // The count starts at 1, for `created`: no other thread can see the block yet, so nothing need be atomic.
    Impl* const buffer = ::new (block) Impl{reinterpret_cast<T*>(block + sizeof(Impl)), 0, capacity, {1}};
    created.buffer_ = decltype(created.buffer_)::adopt(buffer);
    created.setLength(length);
    return created;
}

template <class T>
WispenString<T> WispenString<T>::join(T const* a, unsigned aCount, T const* b, unsigned bCount)
{
    WispenString joined = createImpl(checkedLength(std::size_t{aCount} + bCount), true);
    // A new buffer has one holder, so it needs no check for sharing.
    RunWriter(joined.buffer_ ? joined.buffer_->characters : nullptr).write(a, aCount).write(b, bCount);
    return joined;
}

template <class T>
WispenString<T> WispenString<T>::joinViews(View a, View b)
{
    return join(a.data(), checkedLength(a.size()), b.data(), checkedLength(b.size()));
}

template <class T>
void WispenString<T>::throwTooLong()
{
    Qv::Exception::throwBadAlloc();
}

template <class T>
WispenString<T>& WispenString<T>::operator=(T const* text)
{
    View const source = viewOf(text);
    if (source.empty() || !canHoldInPlace(source.size()))
        return *this = WispenString(source);

    std::char_traits<T>::move(buffer_->characters, source.data(), source.size());
    setLength(static_cast<unsigned>(source.size()));
    return *this;
}

template <class T>
WispenString<T>& WispenString<T>::appendInNewBuffer(T const* text, unsigned count)
{
    if (count == 0)
        return *this;
    WispenString joined = join(c_str(), size(), text, count);
    // Only holders can reach a buffer's count, so the sole holder may free it without counting down.
    if (buffer_ && buffer_->holderCount_.load(std::memory_order_acquire) == 1)
        Impl::DtorTraits::destroy(buffer_.release());
    buffer_ = std::move(joined.buffer_);
    return *this;
}

template <class T>
void WispenString<T>::setAt(unsigned index, T character)
{
    if (index < size() && (*this)[index] != character)
        writableData()[index] = character;
}

template <class T>
void WispenString<T>::resizeFor(unsigned length)
{
    if (length != 0 && canHoldInPlace(length))
        setLength(length);
    else
        *this = createImpl(length, true);
}

template <class T>
void WispenString<T>::resize(unsigned length)
{
    if (length == size())
        return;
    if (length != 0 && canHoldInPlace(length))
        setLength(length);
    else
        *this = WispenString(c_str(), length);
}

template <class T>
void WispenString<T>::unshare()
{
    if (buffer_.useCount() > 1)
        *this = WispenString(view());
}

template <class T>
T* WispenString<T>::writableData()
{
    unshare();
    return buffer_ ? buffer_->characters : nullptr;
}

template <class T>
void WispenString<T>::erase(unsigned pos, unsigned count)
{
    if (pos >= size())
        return;
    if (count < size() - pos)
        replace(pos, count, nullptr, 0);
    else
        resize(pos);
}

template <class T>
void WispenString<T>::replace(unsigned pos, unsigned count, T const* text, unsigned textCount)
{
    if (pos >= size())
        return;
    View const tail = view().substr(pos + std::min(count, size() - pos));
    WispenString replaced = createImpl(checkedLength(tail.size() + pos + textCount), true);
    RunWriter(replaced.writableData()).write(c_str(), pos).write(text, textCount).write(tail.data(), tail.size());
    *this = std::move(replaced);
}

template <class T>
WispenString<T> WispenString<T>::substr(unsigned pos, unsigned count) const
{
    return pos < size() ? WispenString(view().substr(pos, count)) : WispenString();
}

template <class T>
WispenString<T> WispenString<T>::substitute(T const* find, T const* with) const
{
    return substituteViews(viewOf(find), viewOf(with));
}

template <class T>
WispenString<T> WispenString<T>::substitute(T const* find, WispenString const& with) const
{
    return substituteViews(viewOf(find), with.view());
}

template <class T>
WispenString<T> WispenString<T>::substituteViews(View find, View with) const
{
    View const searched = c_str();
    std::size_t const occurrences = find.empty() ? 0 : countOccurrences(searched, find);
    if (occurrences == 0)
        return *this;

    std::size_t const length = size() - occurrences * find.size() + occurrences * checkedLength(with.size());
    WispenString result = createImpl(checkedLength(length), true);
    RunWriter writer(result.writableData());
    std::size_t const nulInWith = with.find(T());
    T* firstNul = nullptr;  // Where the first replacement's NUL lies, when `with` holds one.
    T* lastReplacement = nullptr;
    std::size_t done = 0;
    for (auto at = searched.find(find); at != View::npos; at = searched.find(find, done)) {
        lastReplacement = writer.write(c_str() + done, at - done).next();
        if (!firstNul && nulInWith != View::npos)
            firstNul = lastReplacement + nulInWith;
        writer.write(with.data(), with.size());
        done = at + find.size();
    }
    writer.write(c_str() + done, size() - done);
    // Each replacement copies the text before it only up to a NUL, so a NUL that `with` put in wipes what lies
    // between it and the last replacement.
    if (firstNul && firstNul < lastReplacement)
        std::fill(firstNul, lastReplacement, T());
    return result;
}

template class WispenString<char>;
template class WispenString<wchar_t>;
