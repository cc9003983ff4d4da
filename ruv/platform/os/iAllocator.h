#pragma once

#include "ruv/platform/base/Export.h"

#include <cstddef>

/// The source of all memory: `OS().allocator()`. Thread-safe.
///
/// The global `new` and `delete` of the whole process end here, so a replacement's blocks must be interchangeable with
/// those of `malloc`. A size of 0 counts as 1.
class RUV_EXPORT iAllocator {
public:
    /// Never null: throws `Qv::Exception::BadAlloc` when memory is exhausted.
    [[nodiscard]] virtual void* allocate(std::size_t size) = 0;

    /// The resized block with its contents, or null, and then `block` is as it was.
    [[nodiscard]] virtual void* reallocate(void* block, std::size_t size) noexcept = 0;

    /// Ignores null.
    virtual void free(void* block) noexcept = 0;

protected:
    ~iAllocator() = default;
};
