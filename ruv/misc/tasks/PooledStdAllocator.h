#pragma once

#include "ruv/misc/tasks/BlockPool.h"

#include <cstddef>
#include <memory>

namespace Qv {

/// A standard allocator for containers of nodes: each node comes from the `BlockPool` of its type. Arrays go to the
/// global allocator. All instances are equal, so lists may splice among themselves.
template <class T, class AllocationTraits = PooledObjectAllocation::DefaultTraits,
          template <class> class DebugTraits = PooledObjectDebug::NullTraits>
class PooledStdAllocator {
public:
    using value_type = T;

    template <class U>
    struct rebind {
        using other = PooledStdAllocator<U, AllocationTraits, DebugTraits>;
    };

    PooledStdAllocator() = default;

    template <class U>
    PooledStdAllocator(PooledStdAllocator<U, AllocationTraits, DebugTraits> const&) noexcept
    {
    }

    [[nodiscard]] T* allocate(std::size_t count)
    {
        return count == 1 ? static_cast<T*>(Pool::take()) : std::allocator<T>().allocate(count);
    }

    void deallocate(T* elements, std::size_t count) noexcept
    {
        if (count == 1)
            Pool::giveBack(elements);
        else
            std::allocator<T>().deallocate(elements, count);
    }

    bool operator==(PooledStdAllocator const&) const = default;

private:
    using Pool = BlockPool<T, AllocationTraits, DebugTraits>;
};

}  // namespace Qv
