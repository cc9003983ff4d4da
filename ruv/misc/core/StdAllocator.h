#pragma once

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iAllocator.h"

#include <cstddef>
#include <vector>

/// A standard allocator that takes its storage straight from `OS().allocator()`, and so fails with
/// `Qv::Exception::BadAlloc`.
template <class T>
class StdAllocator {
public:
    using value_type = T;

    constexpr StdAllocator() = default;

    template <class U>
    constexpr StdAllocator(StdAllocator<U> const&) noexcept
    {
    }

    [[nodiscard]] T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        constexpr std::size_t kTooMuch = ~std::size_t{0};
        return static_cast<T*>(OS().allocator().allocate(count <= kTooMuch / sizeof(T) ? count * sizeof(T) : kTooMuch));
    }

    void deallocate(T* storage, std::size_t) noexcept { OS().allocator().free(storage); }

    template <class U>
    constexpr bool operator==(StdAllocator<U> const&) const noexcept
    {
        return true;
    }
};

/// The vector in which the library's interfaces pass lists of strings.
template <class T>
using StdVector = std::vector<T, StdAllocator<T>>;
