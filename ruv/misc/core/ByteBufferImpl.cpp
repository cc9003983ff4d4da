/*
 * Keeps a window of valid bytes, `used_` long from `readOffset_`, inside a block that comes from
 * the buffer pool and goes back to it on destruction.
 */
#include "ruv/misc/core/ByteBufferImpl.h"

#include "ruv/misc/core/BufferPoolT.h"

#include <algorithm>
#include <cstring>

ByteBufferImpl::ByteBufferImpl(unsigned size, unsigned alignment) : block_(BufferPoolT::pool().obtain(size, alignment))
{
}

ByteBufferImpl::ByteBufferImpl(unsigned char const* bytes, unsigned size, unsigned alignment)
    : ByteBufferImpl(size, alignment)
{
    append(bytes, size);
}

ByteBufferImpl::~ByteBufferImpl()
{
    BufferPoolT::pool().release(block_);
}

bool ByteBufferImpl::setUsed(unsigned count)
{
    used_ = std::min(count, reach());
    return used_ == count;
}

bool ByteBufferImpl::append(unsigned count)
{
    unsigned const added = std::min(count, room());
    used_ += added;
    return block_.data && added == count;
}

bool ByteBufferImpl::append(unsigned char const* bytes, unsigned count)
{
    if (count > room())
        return false;
    // Without a block the destination would be null, which memmove doesn't allow even for 0 bytes.
    if (count > 0)
        std::memmove(getBuffer() + used_, bytes, count);
    return append(count);
}

unsigned char* ByteBufferImpl::getBufferAtEnd() const
{
    return room() > 0 ? getBuffer() + used_ : nullptr;
}

bool ByteBufferImpl::clear()
{
    readOffset_ = 0;
    used_ = 0;
    return true;
}

bool ByteBufferImpl::flush(unsigned value)
{
    if (!block_.data)
        return false;
    // Starts at the block itself, not at `getBuffer()`, so bytes already read are overwritten too.
    std::memset(block_.data, static_cast<unsigned char>(value), block_.size);
    return clear();
}

bool ByteBufferImpl::reAlloc(unsigned size)
{
    if (!block_.reAlloc(size))
        return false;
    // The offset must be cut first, because `reach()` subtracts it from the new size. Shrinking to
    // 60 bytes with offset 40 and 50 used leaves 20 used.
    readOffset_ = std::min(readOffset_, size);
    used_ = std::min(used_, reach());
    return true;
}

// Unchecked: `count` must not exceed `used_`, or it wraps.
void ByteBufferImpl::consume(unsigned count)
{
    readOffset_ += count;
    used_ -= count;
}
