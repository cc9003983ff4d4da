#pragma once

#include "ruv/platform/base/CriticalSection.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

namespace QvCmdProcessors::detail {

/// Carries items that have a `priority` from any threads to one collector. They go over in batches, so that the threads
/// seldom meet at the lock.
template <class Item>
class Inbox {
public:
    void post(Item item)
    {
        ScopedLock const held(lock_);
        if (item.priority < largestPriority_)
            mayOvertake_ = true;
        largestPriority_ = std::max(largestPriority_, item.priority);
        posted_.push_back(std::move(item));
    }

    /// False only when nothing that waits here has a smaller priority number than anything collected before.
    bool mayOvertake() const noexcept { return mayOvertake_; }

    /// Hands what has been posted to `accept`, oldest first and outside the lock, for it to move from. An item that
    /// `accept` throws for is offered again by the next call, so it moves only when it can't fail any more.
    template <class Accept>
    void collect(Accept accept)
    {
        handOver(accept);
        {
            ScopedLock const held(lock_);
            batch_.swap(posted_);
            mayOvertake_ = false;
        }
        handOver(accept);
    }

    /// Releases every item. Nothing may be posted meanwhile.
    void clear() noexcept
    {
        posted_.clear();
        batch_.clear();
        accepted_ = 0;
    }

private:
    static constexpr std::size_t kCacheLineSize = 64;

    template <class Accept>
    void handOver(Accept& accept)
    {
        for (; accepted_ < batch_.size(); ++accepted_)
            accept(batch_[accepted_]);
        batch_.clear();
        accepted_ = 0;
    }

    alignas(kCacheLineSize) CriticalSection lock_;
    std::vector<Item> posted_;
    unsigned int largestPriority_ = 0;

    // The collector reads these all the time, so they keep clear of what each post writes.
    alignas(kCacheLineSize) std::atomic<bool> mayOvertake_ = false;
    std::vector<Item> batch_;
    std::size_t accepted_ = 0;
};

}  // namespace QvCmdProcessors::detail
