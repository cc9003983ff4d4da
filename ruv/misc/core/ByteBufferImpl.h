#pragma once

#include "ruv/misc/core/MemT.h"
#include "ruv/misc/core/iMemHolder.h"
#include "ruv/platform/base/Export.h"

namespace Qv {
class BufferQueue;
}

/// The library's unit of binary data: a block of a fixed size, whose first `getUsed()` bytes are valid.
///
///     auto buffer = Qv::makePtr<ByteBufferImpl>(4096);
///     buffer->setUsed(fill(buffer->getBuffer(), buffer->getSize()));
///
/// Blocks of more than 1 MiB are recycled through `BufferPoolT`, so `getSize()` can exceed what was asked for. Any
/// thread may hold and release a buffer, but its contents have no lock.
class RUV_EXPORT ByteBufferImpl : public iMemHolder {
public:
    /// As an alignment: any address will do. Only such a buffer can be resized.
    static constexpr unsigned kUnaligned = Qv::Private::MemT::kUnaligned;

    /// The bytes are unset. An unaligned buffer that can't get its block throws `Qv::Exception::BadAlloc`; any other is
    /// left with a null `getBuffer()`, and takes no bytes.
    explicit ByteBufferImpl(unsigned size, unsigned alignment = kUnaligned);

    /// Holds a copy of `bytes`.
    ByteBufferImpl(unsigned char const* bytes, unsigned size, unsigned alignment);

    ~ByteBufferImpl() override;

    ByteBufferImpl(ByteBufferImpl const&) = delete;
    ByteBufferImpl& operator=(ByteBufferImpl const&) = delete;

    /// The start of the block, or the first unread byte once a `Qv::BufferQueue` has read a part.
    unsigned char* getBuffer() const override { return block_.data + readOffset_; }
    unsigned getSize() const override { return block_.size; }
    unsigned getUsed() const override { return used_; }

    /// The bytes from `getBuffer()` to the end of the block.
    unsigned reach() const { return block_.data ? block_.size - readOffset_ : 0; }

    /// False when the block ends before that, and then all up to its end counts as used.
    bool setUsed(unsigned count) override;

    /// Counts as used that many more bytes, which the caller wrote at `getBufferAtEnd()`. Fails as `setUsed` does.
    bool append(unsigned count);

    /// False, with nothing copied, when they don't all fit: the block never grows by itself.
    bool append(unsigned char const* bytes, unsigned count);

    /// Just past the used bytes. Null when there is no room there.
    unsigned char* getBufferAtEnd() const;

    /// Makes the whole block unused. Always true.
    bool clear();

    /// Fills the whole block with the low byte of `value`, then clears it. False without a block.
    bool flush(unsigned value);

    /// Resizes the block, which may move, and keeps the bytes that fit. False, with nothing changed, for an aligned
    /// buffer or when memory is exhausted.
    [[nodiscard]] bool reAlloc(unsigned size);

private:
    friend class Qv::BufferQueue;

    /// The bytes after the used ones.
    unsigned room() const { return reach() - used_; }

    /// Drops the first `count` of the used bytes.
    void consume(unsigned count);

    Qv::Private::MemT block_;
    unsigned readOffset_ = 0;
    unsigned used_ = 0;  // Never above `reach()`.
};
