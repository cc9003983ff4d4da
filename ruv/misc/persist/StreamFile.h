#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/misc/persist/detail/StreamCache.h"
#include "ruv/platform/os/iFile.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

class FileReplacement;
class GrowString;

/// `bool` has no stored form of its own: write a byte.
template <class T>
concept StreamNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, long double>;

/// A binary file of little-endian values, read and written in memory.
///
///     StreamFile file;
///     if (!file.create(path, StreamFile::kWrite))
///         return false;
///     file.setLong(42);
///     return file.flush();    // Only now does `path` change, from the whole old file to the whole new one.
///
/// Reads are checked against the bytes really loaded or written, and load more of the file when they need it. A read
/// that finds too few delivers none of them, and leaves the stream at its end.
///
/// A stream holds at most 2 GiB. When its cache can't grow, all that it held is lost: until the next `create` every
/// read, write and flush fails.
///
/// One thread at a time.
class StreamFile : public iVirtual {
public:
    static constexpr auto kRead = iFile::eOpenBehaviour::openExisting;
    static constexpr auto kWrite = iFile::eOpenBehaviour::createEmpty;

    StreamFile();
    StreamFile(StreamFile const&) = delete;
    StreamFile& operator=(StreamFile const&) = delete;

    /// Writes nothing: a stream that was never flushed leaves its target alone and its ".TMP" file behind.
    ~StreamFile() override;

    // The file

    /// `kRead` opens `name` and loads up to 32 MiB of it. That is false for a missing file, and for an empty one, which
    /// stays open. Every other behaviour opens an empty `name` + ".TMP" for writing. A file that won't open is tried
    /// for two seconds.
    bool create(WispenString<wchar_t> const& name, iFile::eOpenBehaviour behaviour);

    /// Writes the bytes before the *position*, closes the file and moves it over the target. When that is false the
    /// target is as it was. The cache is kept.
    [[nodiscard]] bool flush();

    /// Drops the cache and closes the file, writing nothing. Always true.
    bool close();

    /// Whether a file is open.
    virtual bool valid() const;

    /// The name of the open file, so with ".TMP" when writing. Empty when there is none.
    WispenString<wchar_t> getFileName() const;

    /// Always 0.
    unsigned size() const noexcept { return 0; }

    // The position

    unsigned position() const noexcept { return static_cast<unsigned>(cache_.position()); }
    unsigned cacheOffset() const noexcept { return position(); }

    /// Moves to any offset, provided that there is a cache. The result says only whether the offset lies within the
    /// cached length, which the setters don't move. Bytes that a later write has jumped over are zero.
    bool position(unsigned offset);

    /// Whether the position has reached the size that the file had when it was opened. So always true when writing.
    bool eof() const noexcept { return position() >= dataSize_; }

    /// As `eof()`, but a stream of no stated size, such as one being written, ends where its bytes do.
    bool atEnd() const;

    /// Whether the stream really has `count` more bytes. Ask before you trust a stored size.
    bool holds(unsigned count) const;

    // The cache

    /// Drops the cache.
    void init();

    /// Makes the cached length at least `length`. That adds nothing that could be read.
    bool resizeCacheFor(unsigned length) { return reserve(length); }

    /// Grows the cached length to `length` and loads the file up to there. True only when that loaded something.
    bool cacheForward(unsigned length);

    unsigned cacheCapacity() const noexcept { return static_cast<unsigned>(cache_.capacity()); }

    // Writing. The setters don't ask for an open file, and are false only when the cache can't grow.

    /// Raw bytes. False without an open file.
    bool write(void const* bytes, unsigned length);

    bool setCookedChar(char value) { return set(value); }
    bool setShort(short value) { return set(value); }
    bool setUnsignedShort(unsigned short value) { return set(value); }
    bool setLong(int value) { return set(value); }
    bool setUnsignedLong(unsigned value) { return set(value); }
    bool setInt64(long value) { return set(value); }
    bool setUnsignedInt64(unsigned long value) { return set(value); }
    bool setFloat(float value) { return set(value); }
    bool setDouble(double value) { return set(value); }

    /// A number, in its own width.
    template <StreamNumber T>
    bool set(T value)
    {
        if (!cache_.readyToWrite(sizeof value) && !prepareWrite(sizeof value)) [[unlikely]]
            return false;
        std::memcpy(cache_.advance(sizeof value), &value, sizeof value);
        return true;
    }

    // Reading

    /// Moves past `count` bytes and gives them, or null when there are fewer. They stay valid until the stream is next
    /// used. Every other read is made of this one.
    [[nodiscard]] unsigned char const* take(unsigned count) const
    {
        if (cache_.readyToRead(count) && count != 0) [[likely]]
            return cache_.advance(count);
        return loadAndTake(count);
    }

    /// A number, in its own width. Past the end: false, and the value is 0.
    template <StreamNumber T>
    bool get(T& value)
    {
        unsigned char const* const bytes = take(sizeof value);
        if (!bytes) [[unlikely]] {
            value = 0;
            return false;
        }
        std::memcpy(&value, bytes, sizeof value);
        return true;
    }

    /// A terminated text, valid as long as the result of `take`. Nothing when the stream ends before the terminator.
    [[nodiscard]] std::optional<std::string_view> takeText();

    /// A terminated text, or as much of it as there is. Empty without an open file.
    WispenString<char> getString() const;

    /// `length` bytes. Unless `raw`, a 32-bit count comes first; if it isn't `length`, the read ends there and is
    /// false. Past the end: false, and the destination is zeroed.
    bool readBinary(void* destination, unsigned length, bool raw);

    /// Appends a 32-bit count's worth of bytes when `counted`, and else a terminated text. Past the end: false, and
    /// nothing is appended.
    bool readBinary(GrowString& text, bool counted);

    /// All that has been loaded or written, wherever the position is.
    std::span<unsigned char const> contents() const noexcept { return cache_.data(); }

protected:
    unsigned dataSize() const noexcept { return dataSize_; }
    void setDataSize(unsigned size) noexcept { dataSize_ = size; }

private:
    bool isOpen() const;
    bool reserve(std::uint64_t length) const;
    bool prepareWrite(unsigned count);
    bool writeCacheToFile();
    bool load(std::uint64_t length) const;
    bool makeReadable(std::uint64_t length) const;
    unsigned char const* loadAndTake(unsigned count) const;
    unsigned textLength() const;

    Qv::Ptr<iFile> file_;
    std::unique_ptr<FileReplacement> replacement_;  // While writing.
    WispenString<wchar_t> targetName_;
    bool replacesTarget_ = false;

    // Mutable, as the position of a file is: `getString` reads from a const stream.
    mutable unsigned dataSize_ = 0;
    mutable Qv::detail::StreamCache cache_;
};
