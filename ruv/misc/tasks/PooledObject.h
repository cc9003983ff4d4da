#pragma once

#include "ruv/misc/tasks/BlockPool.h"

#include <cstddef>
#include <new>

namespace Qv {

/// A base that sends `new T` and `delete` to the `BlockPool` of `T`.
///
///     class Frame : public Qv::PooledObject<Frame> { ... };
///
/// A subclass of `T` that doesn't fit the blocks exactly goes to the global allocator.
template <class T, class AllocationTraits = PooledObjectAllocation::DefaultTraits,
          template <class> class DebugTraits = PooledObjectDebug::NullTraits>
class PooledObject {
public:
    static void* operator new(std::size_t size) { return size == sizeof(T) ? Pool::take() : ::operator new(size); }

    static void operator delete(void* object, std::size_t size) noexcept
    {
        if (size == sizeof(T))
            Pool::giveBack(object);
        else
            ::operator delete(object);
    }

    static void* operator new(std::size_t size, std::align_val_t alignment)
    {
        return fits(size, alignment) ? Pool::take() : ::operator new(size, alignment);
    }

    static void operator delete(void* object, std::size_t size, std::align_val_t alignment) noexcept
    {
        if (fits(size, alignment))
            Pool::giveBack(object);
        else
            ::operator delete(object, alignment);
    }

private:
    using Pool = BlockPool<T, AllocationTraits, DebugTraits>;

    static bool fits(std::size_t size, std::align_val_t alignment) noexcept
    {
        return size == sizeof(T) && alignment == std::align_val_t{alignof(T)};
    }
};

}  // namespace Qv
