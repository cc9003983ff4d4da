/*
 * Serves reads from the front of a list of shared buffers, under one lock. A read copies from the
 * oldest buffer, consumes what it copied and drops the buffer once it is empty.
 */
#include "ruv/misc/core/BufferQueue.h"

#include <algorithm>

namespace Qv {

void BufferQueue::addBuffer(Ptr<ByteBufferImpl> const& buffer)
{
    ScopedLock const held(lock_);
    if (buffer)
        buffers_.push_back(buffer);
}

Ptr<ByteBufferImpl> BufferQueue::readData(unsigned count)
{
    ScopedLock const held(lock_);
    // Sized by what is there, so a huge `count` doesn't cause a huge block. With buffers of 3 and
    // 5 bytes, a read of 6 takes 3 and 3, and leaves 2.
    auto result = makePtr<ByteBufferImpl>(availableOf(count));
    while (result->getUsed() < count && !buffers_.empty()) {
        ByteBufferImpl& oldest = *buffers_.front();
        unsigned const portion = std::min(oldest.getUsed(), count - result->getUsed());
        result->append(oldest.getBuffer(), portion);
        oldest.consume(portion);
        if (oldest.getUsed() == 0)
            buffers_.pop_front();
    }
    return result;
}

unsigned BufferQueue::getTotalBytes() const
{
    ScopedLock const held(lock_);
    unsigned total = 0;
    for (auto const& buffer : buffers_)
        total += buffer->getUsed();
    return total;
}

void BufferQueue::reset()
{
    ScopedLock const held(lock_);
    buffers_.clear();
}

// The caller must hold the lock. Counting down from `wanted` can't overflow, as a sum of all sizes
// could.
unsigned BufferQueue::availableOf(unsigned wanted) const
{
    unsigned missing = wanted;
    for (auto buffer = buffers_.begin(); missing > 0 && buffer != buffers_.end(); ++buffer)
        missing -= std::min(missing, (*buffer)->getUsed());
    return wanted - missing;
}

}  // namespace Qv
