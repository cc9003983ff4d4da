#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <vector>

/// Bytes in memory, read one after another by one thread at a time.
class RUV_EXPORT InputStream {
public:
    /// Whether there are any bytes to read from.
    virtual bool isValid() = 0;

    /// Goes back to the first byte.
    virtual void reset() = 0;

    virtual unsigned char readUChar() = 0;

    /// Gives the number of bytes copied.
    virtual unsigned readUChars(unsigned count, unsigned char* destination) = 0;

    virtual void skipBytes(unsigned count) = 0;

protected:
    ~InputStream() = default;
};

/// Reads a buffer that belongs to the caller. It knows no length, so staying inside the buffer is the caller's affair.
/// Without a buffer every read gives 0.
class RUV_EXPORT BufferInputStream final : public InputStream {
public:
    explicit BufferInputStream(unsigned char const* buffer = nullptr) noexcept : cursor(buffer), start(buffer) {}

    bool isValid() override { return start != nullptr; }
    void reset() override { cursor = start; }
    unsigned char readUChar() override { return cursor ? *cursor++ : 0; }
    unsigned readUChars(unsigned count, unsigned char* destination) override;
    void skipBytes(unsigned count) override;

    unsigned char const* cursor;
    unsigned char const* start;
};

/// Reads a copy of a whole file. A read or a skip that would pass the end throws `Qv::Exception::LogicError` ("eof")
/// and moves nothing. A file that is missing, empty, or of 2 GiB or more gives a stream that isn't valid, and always
/// throws.
class RUV_EXPORT SimpleFileInputStream final : public InputStream {
public:
    explicit SimpleFileInputStream(WispenString<wchar_t> const& path);

    /// `path` is ASCII.
    explicit SimpleFileInputStream(WispenString<char> const& path);

    /// Starts again with the bytes that this file delivers; when there are none, nothing changes. It isn't kept open.
    void open(WispenString<wchar_t> const& path);

    /// Throws unless `count` more bytes are there.
    void checkRead(unsigned count) const;

    bool isValid() override { return !bytes_.empty(); }
    void reset() override { position_ = 0; }
    unsigned char readUChar() override;
    unsigned readUChars(unsigned count, unsigned char* destination) override;
    void skipBytes(unsigned count) override;

private:
    std::vector<unsigned char> bytes_;
    std::size_t position_ = 0;
};
