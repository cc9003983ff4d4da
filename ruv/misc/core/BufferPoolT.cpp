/*
 * Recycles large memory blocks through a multimap ordered by size. A released block is stamped and
 * stored, a later request may take it out again, and the reclaimer can have the waiting ones
 * freed. The map and the closed flag are used under one lock, because buffers may die on any
 * thread.
 */
#include "ruv/misc/core/BufferPoolT.h"

#include "ruv/misc/core/ByteCountText.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/platform/base/Clock.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"

using Qv::Private::MemT;

/// Offers the pool's memory to the reclaimer for as long as the library is loaded.
class BufferPoolT::Registration {
public:
    Registration() : reclaimer_(OS().reclaimer()) { reclaimer_.registerPool(pool()); }

    ~Registration()
    {
        // The pool object outlives this, so buffers released later still find it, closed, and
        // their blocks are freed at once.
        reclaimer_.unregisterPool(pool());
        pool().close();
    }

private:
    iMemoryReclaimer& reclaimer_;
};

BufferPoolT::Registration const BufferPoolT::registration_;

BufferPoolT& BufferPoolT::pool()
{
    static NoDestructor<BufferPoolT> instance;
    return *instance;
}

MemT BufferPoolT::obtain(unsigned size, unsigned alignment)
{
    if (size >= kLargeBlock) {
        if (auto const cached = takeCached(size, alignment))
            return *cached;
    }
    return {size, alignment};
}

void BufferPoolT::release(MemT block) noexcept
{
    bool const worthKeeping = block.data && block.size > kLargeBlock;
    if (!worthKeeping || !cache(block))
        block.deAlloc();
}

void BufferPoolT::purge()
{
    ScopedLock const held(lock_);
    for (auto& [size, block] : blocksBySize_)
        block.deAlloc();
    blocksBySize_.clear();
}

void BufferPoolT::limitUsage()
{
    ScopedLock const held(lock_);
    for (auto& [size, block] : blocksBySize_) {
        if (msecsNow() - block.stamp > kMaxWaitMs)
            block.deAlloc();
    }
    // The loop above works on references, so a freed entry is recognised here by the null `data`
    // that `deAlloc` must leave in it.
    std::erase_if(blocksBySize_, [](auto const& entry) { return !entry.second.data; });
}

void BufferPoolT::reportUsage()
{
    ScopedLock const held(lock_);
    unsigned long total = 0;
    for (auto const& [size, block] : blocksBySize_)
        total += size;
    LogBoth("ByteBuffer::pool\n");
    LogBoth("   %zu buffers cached\n", blocksBySize_.size());
    LogBoth("   %s in use\n", toUTF8(bytesAsString(total, true)).c_str());
}

std::optional<MemT> BufferPoolT::takeCached(unsigned size, unsigned alignment)
{
    ScopedLock const held(lock_);
    auto const candidate = blocksBySize_.lower_bound(size);
    if (candidate == blocksBySize_.end())
        return std::nullopt;
    MemT const block = candidate->second;
    // The subtraction can't wrap, since lower_bound gives no smaller block. A request for
    // 2,000,000 bytes accepts a block of up to 2,016,383. On a mismatch no further block is tried.
    if (block.size - size > kMaxSlack || block.alignment != alignment)
        return std::nullopt;
    blocksBySize_.erase(candidate);
    return block;
}

bool BufferPoolT::cache(MemT block) noexcept
{
    ScopedLock const held(lock_);
    if (closed_)
        return false;
    // Stamped before the copy goes into the map, as `limitUsage` measures the wait from here.
    block.stamp = msecsNow();
    try {
        blocksBySize_.emplace(block.size, block);
        return true;
    } catch (...) {
        return false;  // No memory for the entry: all the more reason to free the block.
    }
}

// The flag changes under the lock that `cache` tests it under, so no block can slip in after the
// purge. `purge` takes the lock again, which needs a lock that its own thread may re-enter.
void BufferPoolT::close()
{
    ScopedLock const held(lock_);
    closed_ = true;
    purge();
}
