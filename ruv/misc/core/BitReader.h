#pragma once

#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/platform/base/Export.h"

/// Reads bit fields from the used bytes of a buffer, most significant bit first. One thread at a time.
///
///     BitReader reader(header);
///     unsigned profile = 0;
///     if (reader.skipBits(3) && reader.getInUnsigned(5, profile))
///         ...
class RUV_EXPORT BitReader {
public:
    /// Refers to the caller's pointer itself, which must outlive the reader, and follows it to another buffer. Null
    /// counts as a buffer without bytes.
    explicit BitReader(Qv::Ptr<ByteBufferImpl> const& buffer) : buffer_(buffer) {}
    explicit BitReader(Qv::Ptr<ByteBufferImpl> const&&) = delete;
    virtual ~BitReader() = default;

    /// Goes to the start of the next byte, past any unread bits of this one. False, and no move, when there is none.
    bool getNextByte();
    bool getNextByteIfNeeded();

    /// Reads `count` bits, and keeps the last 32. False when the bytes end first: `value` then has the bits there were.
    bool getInUnsigned(int count, unsigned& value);

    /// The same bits: the sign is NOT extended.
    bool getInInt(int count, int& value);

    /// False when the bytes end first.
    bool skipBits(int count);

    /// Skips whole bytes AFTER the current one, whose unread bits still come first. Past the end, later reads fail.
    void skipBytes(int count) { nextByte_ += static_cast<unsigned>(count); }

    unsigned bitPos() const { return nextByte_ * kBitsPerByte - static_cast<unsigned>(bitsLeft_); }
    unsigned bytePos() const { return bitPos() / kBitsPerByte; }
    bool atByteBoundary() const { return bitPos() % kBitsPerByte == 0; }

private:
    static constexpr unsigned kBitsPerByte = 8;

    Qv::Ptr<ByteBufferImpl> const& buffer_;
    unsigned nextByte_ = 0;
    unsigned char currentByte_ = 0;
    int bitsLeft_ = 0;  // The unread bits are the low ones of the current byte.
};
