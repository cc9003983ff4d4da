#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Qv::LockFree {

namespace Private {

struct Link {
    std::atomic<Link*> next = nullptr;
    std::atomic<Link*> nextBatch = nullptr;  // On the first link of a batch in the shared list: the next batch.
};

/// A chain of links that only its thread touches.
struct Chain {
    Link* top = nullptr;
    std::uint32_t size = 0;

    void push(Link* link) noexcept
    {
        link->next.store(top, std::memory_order_relaxed);
        top = link;
        ++size;
    }

    Link* pop() noexcept
    {
        Link* const link = top;
        top = link->next.load(std::memory_order_relaxed);
        --size;
        return link;
    }
};

/// What one thread keeps of one stack: up to two batches, so that a thread that takes and returns by turns seldom
/// reaches the shared list.
struct Cache {
    Chain current;
    Chain spare;
    std::atomic<std::uint32_t> size = 0;  // Of both, for `count` on other threads.
    std::atomic<bool> inUse = false;
    Cache* nextCache = nullptr;  // Set before the cache is published, and never changed.
};

class LinkStack;

/// Which cache the thread has for the stacks of one type.
struct CacheSlot {
    LinkStack* stack = nullptr;
    Cache* cache = nullptr;
    CacheSlot* nextAttached = nullptr;  // Of the thread's slots that have a cache.
    bool retired = false;               // The thread is ending; it uses the shared list alone.
};

/// What every `Stack` does, whatever its blocks hold.
class LinkStack {
public:
    /// A batch in the shared list holds this many links, or only one: its first link's `next` tells which.
    static constexpr std::uint32_t kBatch = 32;

    LinkStack() = default;
    LinkStack(LinkStack const&) = delete;
    LinkStack& operator=(LinkStack const&) = delete;

    void push(Link* link, CacheSlot& slot) noexcept
    {
        if (Cache* const cache = cacheOf(slot); cache && cache->current.size < kBatch) {
            cache->current.push(link);
            cache->size.store(cache->size.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        } else {
            pushSlowly(link, slot);
        }
    }

    [[nodiscard]] Link* pop(CacheSlot& slot) noexcept
    {
        if (Cache* const cache = cacheOf(slot); cache && cache->current.size != 0) {
            cache->size.store(cache->size.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
            return cache->current.pop();
        }
        return popSlowly(slot);
    }

    /// Of the shared list and all caches. Other threads may have changed it by the time that you look.
    [[nodiscard]] std::uint32_t count() const noexcept;

private:
    /// Swapped as a whole. `changes` fails the swap of a pop whose top has left and come back since it looked.
    struct alignas(16) Head {
        Link* top;
        std::uint32_t count;
        std::uint32_t changes;
    };

    Cache* cacheOf(CacheSlot const& slot) const noexcept { return slot.stack == this ? slot.cache : nullptr; }

    void pushSlowly(Link* link, CacheSlot& slot) noexcept;
    Link* popSlowly(CacheSlot& slot) noexcept;

    /// Null when the thread is ending, or already caches another stack of the type.
    Cache* attach(CacheSlot& slot) noexcept;
    Cache* claimCache() noexcept;
    void retire(CacheSlot& slot) noexcept;
    friend struct Retirer;

    void pushBatch(Chain batch) noexcept;
    [[nodiscard]] Chain popBatch() noexcept;

    std::atomic<Head> head_ = Head{nullptr, 0, 0};
    std::atomic<Cache*> caches_ = nullptr;  // Only ever grows; a cache whose thread has ended is taken by a new one.
};

}  // namespace Private

/// The link of a block for a `T`.
template <class T>
struct SLNode : Private::Link {
};

/// A last-in, first-out list of blocks that any number of threads may use at once, without a lock.
///
/// Each thread keeps the last few dozen blocks that it pushed, and takes those first; blocks pass between threads in
/// batches. So a block that one thread pushes may stay out of another's reach until the first one pushes more, or
/// ends. `count` sees every block.
///
/// A pop may read the link of a block that another thread has just taken. So a node that has once been pushed is never
/// freed, and its link is never used for anything else. Nor is a stack destroyed while a thread that has used it
/// lives: the pools' stacks never are.
///
/// Stacks are found by their type's name, which local classes of two source files can share. The size and the alignment
/// are part of that name so that such classes never get each other's blocks unless they fit.
template <class T, std::size_t kSize = sizeof(T), std::size_t kAlignment = alignof(T)>
class Stack {
public:
    void push(SLNode<T>* node) noexcept { links_.push(node, slot_); }

    /// Null when the stack is empty.
    [[nodiscard]] SLNode<T>* pop() noexcept { return static_cast<SLNode<T>*>(links_.pop(slot_)); }

    [[nodiscard]] std::uint32_t count() const noexcept { return links_.count(); }

private:
    // One for each type: a thread caches only the first stack of the type that it uses, and that is the pool's.
    static constinit thread_local inline Private::CacheSlot slot_{};

    Private::LinkStack links_;
};

}  // namespace Qv::LockFree
