#include "ruv/misc/tasks/LockFreeStack.h"

#include <new>
#include <utility>

namespace Qv::LockFree::Private {

/// Hands the thread's caches back to their stacks when the thread ends.
struct Retirer {
    CacheSlot* attached = nullptr;

    Retirer() = default;
    Retirer(Retirer const&) = delete;
    Retirer& operator=(Retirer const&) = delete;

    ~Retirer()
    {
        while (CacheSlot* const slot = attached) {
            attached = slot->nextAttached;
            slot->stack->retire(*slot);
        }
    }
};

namespace {

/// Null once the thread's caches have been retired.
Retirer* threadRetirer() noexcept
{
    static constinit thread_local bool ended = false;
    struct Marked : Retirer {
        ~Marked() { ended = true; }
    };
    if (ended)
        return nullptr;
    static thread_local Marked retirer;
    return &retirer;
}

}  // namespace

void LinkStack::pushSlowly(Link* link, CacheSlot& slot) noexcept
{
    Cache* const cache = attach(slot);
    if (!cache) {
        link->next.store(nullptr, std::memory_order_relaxed);
        pushBatch({link, 1});
        return;
    }
    if (cache->current.size == kBatch) {
        if (cache->spare.size != 0)
            pushBatch(cache->spare);
        cache->spare = cache->current;
        cache->current = {};
    }
    cache->current.push(link);
    cache->size.store(cache->current.size + cache->spare.size, std::memory_order_relaxed);
}

Link* LinkStack::popSlowly(CacheSlot& slot) noexcept
{
    Cache* const cache = attach(slot);
    if (!cache) {
        Chain batch = popBatch();
        if (batch.size == 0)
            return nullptr;
        Link* const link = batch.pop();
        while (batch.size != 0) {
            Link* const single = batch.pop();
            single->next.store(nullptr, std::memory_order_relaxed);
            pushBatch({single, 1});
        }
        return link;
    }
    if (cache->current.size == 0) {
        if (cache->spare.size != 0)
            cache->current = std::exchange(cache->spare, {});
        else
            cache->current = popBatch();
    }
    Link* const link = cache->current.size != 0 ? cache->current.pop() : nullptr;
    cache->size.store(cache->current.size + cache->spare.size, std::memory_order_relaxed);
    return link;
}

std::uint32_t LinkStack::count() const noexcept
{
    std::uint32_t total = head_.load(std::memory_order_relaxed).count;
    for (Cache const* cache = caches_.load(std::memory_order_acquire); cache; cache = cache->nextCache)
        total += cache->size.load(std::memory_order_relaxed);
    return total;
}

Cache* LinkStack::attach(CacheSlot& slot) noexcept
{
    if (slot.stack == this)
        return slot.cache;
    if (slot.stack || slot.retired)
        return nullptr;
    Retirer* const retirer = threadRetirer();
    Cache* const cache = retirer ? claimCache() : nullptr;
    if (!cache) {
        slot.retired = true;
        return nullptr;
    }
    slot.stack = this;
    slot.cache = cache;
    slot.nextAttached = retirer->attached;
    retirer->attached = &slot;
    return cache;
}

Cache* LinkStack::claimCache() noexcept
{
    for (Cache* cache = caches_.load(std::memory_order_acquire); cache; cache = cache->nextCache) {
        if (!cache->inUse.load(std::memory_order_relaxed) && !cache->inUse.exchange(true, std::memory_order_acquire))
            return cache;
    }
    auto* const cache = new (std::nothrow) Cache;
    if (!cache)
        return nullptr;
    cache->inUse.store(true, std::memory_order_relaxed);
    cache->nextCache = caches_.load(std::memory_order_relaxed);
    while (
        !caches_.compare_exchange_weak(cache->nextCache, cache, std::memory_order_release, std::memory_order_relaxed)) {
    }
    return cache;
}

void LinkStack::retire(CacheSlot& slot) noexcept
{
    Cache* const cache = slot.cache;
    slot.cache = nullptr;
    slot.retired = true;
    if (cache->spare.size != 0)
        pushBatch(cache->spare);
    if (cache->current.size == kBatch) {
        pushBatch(cache->current);
    } else {
        while (cache->current.size != 0) {
            Link* const single = cache->current.pop();
            single->next.store(nullptr, std::memory_order_relaxed);
            pushBatch({single, 1});
        }
    }
    cache->current = cache->spare = {};
    cache->size.store(0, std::memory_order_relaxed);
    cache->inUse.store(false, std::memory_order_release);
}

void LinkStack::pushBatch(Chain batch) noexcept
{
    Head seen = head_.load(std::memory_order_relaxed);
    do {
        batch.top->nextBatch.store(seen.top, std::memory_order_relaxed);
    } while (!head_.compare_exchange_weak(seen, {batch.top, seen.count + batch.size, seen.changes + 1}));
}

Chain LinkStack::popBatch() noexcept
{
    Head seen = head_.load();
    while (seen.top) {
        Link* const next = seen.top->nextBatch.load(std::memory_order_relaxed);
        std::uint32_t const size = seen.top->next.load(std::memory_order_relaxed) ? kBatch : 1;
        if (head_.compare_exchange_weak(seen, {next, seen.count - size, seen.changes + 1}))
            return {seen.top, size};
    }
    return {};
}

}  // namespace Qv::LockFree::Private
