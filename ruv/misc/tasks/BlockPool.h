#pragma once

// The process-wide pools behind `Qv::PooledObject` and `Qv::PooledStdAllocator`, and the traits that shape them.

#include "ruv/misc/tasks/LockFreeStack.h"
#include "ruv/platform/base/NamedObjectsNamespace.h"
#include "ruv/platform/base/PooledObjectDebug.h"

#include <atomic>
#include <cstddef>
#include <typeinfo>

namespace Qv {

namespace TypeManip {

template <class X>
struct TemplatedNew {
    static void* new_() { return new X(); }
};

}  // namespace TypeManip

namespace PooledObjectDebug {

/// Nobody hears of the pool's traffic.
template <class T>
struct NullTraits {
    static constexpr bool kHasHooks = false;
};

/// Every block taken or returned is reported to the hooks of `LoggingTraitsBase`.
template <class T>
struct LoggingTraits : LoggingTraitsBase {
    static constexpr bool kHasHooks = true;

    LoggingTraits() : LoggingTraitsBase(typeid(T).name()) {}
};

}  // namespace PooledObjectDebug

namespace Private {

/// A block: room for a `T`, and before it the link, which no object is ever constructed over.
template <class T>
struct NodeHolder {
    LockFree::SLNode<T> link;
    alignas(T) alignas(std::max_align_t) std::byte storage[sizeof(T)];

    static NodeHolder* ofLink(LockFree::SLNode<T>* link) noexcept { return reinterpret_cast<NodeHolder*>(link); }
    static NodeHolder* ofStorage(void* storage) noexcept
    {
        return reinterpret_cast<NodeHolder*>(static_cast<std::byte*>(storage) - offsetof(NodeHolder, storage));
    }
};

/// The one `X` of the process, whichever module asks. Never destroyed.
template <class X>
X& processWide()
{
    static constinit std::atomic<X*> cached = nullptr;
    X* object = cached.load(std::memory_order_acquire);
    if (!object) {
        auto& names = NamedObjectsNamespace::getGlobalNamespaceInstance();
        object = static_cast<X*>(names.findOrCreate_(typeid(X), typeid(X).name(), &TypeManip::TemplatedNew<X>::new_));
        cached.store(object, std::memory_order_release);
    }
    return *object;
}

template <class T>
struct StackHolder {
    /// The free list of `T`.
    static LockFree::Stack<T>& getStack() { return processWide<LockFree::Stack<T>>(); }
};

template <class T, template <class> class DebugTraits>
struct DebugTraitsHolder {
    static DebugTraits<T>& getDT() { return processWide<DebugTraits<T>>(); }
};

/// In a build with the address sanitizer, these make it report any use of a block between its return and its reuse.
void markUnusable(void* storage, std::size_t size) noexcept;
void markUsable(void* storage, std::size_t size) noexcept;

}  // namespace Private

namespace PooledObjectAllocation {

struct NullInitTraits {
    static void init(void* /*storage*/) noexcept {}
};

struct NullFiniTraits {
    static void fini(void* /*storage*/) noexcept {}
};

/// Takes a free block, or else a new one from the global allocator.
struct ExpandingAllocator {
    template <class T>
    static Private::NodeHolder<T>* allocate(LockFree::Stack<T>& freeList)
    {
        LockFree::SLNode<T>* const link = freeList.pop();
        return link ? Private::NodeHolder<T>::ofLink(link) : new Private::NodeHolder<T>;
    }
};

/// Keeps every block for reuse.
struct ExpandingDeallocator {
    template <class T>
    static void deallocate(LockFree::Stack<T>& freeList, Private::NodeHolder<T>* block) noexcept
    {
        freeList.push(&block->link);
    }
};

/// What is done to a block when it is taken and when it is returned, where it comes from and where it goes.
template <class Init, class Fini, class Allocator, class Deallocator>
struct Traits : Init, Fini, Allocator, Deallocator {
};

using DefaultTraits = Traits<NullInitTraits, NullFiniTraits, ExpandingAllocator, ExpandingDeallocator>;

}  // namespace PooledObjectAllocation

/// Uninitialised room for one `T` at a time. Thread-safe; after warm-up it takes no lock and allocates nothing.
///
/// The block that a thread returned last is the first that it takes. None is ever freed, so a pool holds as many as
/// were once in use together, and a few dozen more for each thread that keeps some (see `LockFree::Stack`).
template <class T, class AllocationTraits, template <class> class DebugTraits>
class BlockPool {
public:
    [[nodiscard]] static void* take()
    {
        [[maybe_unused]] auto& traits = hooks();
        if constexpr (kHasHooks)
            traits.ltb_beforePop(freeList().count());
        void* const storage = AllocationTraits::allocate(freeList())->storage;
        Private::markUsable(storage, sizeof(T));
        AllocationTraits::init(storage);
        if constexpr (kHasHooks)
            traits.ltb_afterPop(storage, freeList().count());
        return storage;
    }

    static void giveBack(void* storage) noexcept
    {
        [[maybe_unused]] auto& traits = hooks();
        if constexpr (kHasHooks)
            traits.ltb_beforePush(storage, freeList().count());
        AllocationTraits::fini(storage);
        Private::markUnusable(storage, sizeof(T));
        AllocationTraits::deallocate(freeList(), Private::NodeHolder<T>::ofStorage(storage));
        if constexpr (kHasHooks)
            traits.ltb_afterPush(storage, freeList().count());
    }

private:
    static constexpr bool kHasHooks = DebugTraits<T>::kHasHooks;

    static auto& freeList() { return Private::StackHolder<T>::getStack(); }
    /// Made on first use, with hooks or without, so that every module of the process finds the same traits.
    static auto& hooks() { return Private::DebugTraitsHolder<T, DebugTraits>::getDT(); }
};

}  // namespace Qv
