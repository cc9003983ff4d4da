#pragma once

#include "ruv/platform/base/Export.h"

namespace Qv::Private {

/// One raw block of memory. A plain record that frees nothing by itself: whoever holds the last copy calls `deAlloc`.
struct RUV_EXPORT MemT {
    /// As an alignment: the block comes from `OS().allocator()`, and can be resized.
    static constexpr unsigned kUnaligned = 1;

    MemT() = default;
    MemT(unsigned byteCount, unsigned boundary) { alloc(byteCount, boundary); }

    /// An unaligned block that can't be had throws `Qv::Exception::BadAlloc`. Any other leaves `data` null, as does a
    /// `boundary` that isn't a power of two.
    void alloc(unsigned byteCount, unsigned boundary);

    /// False, with nothing changed, for an aligned block or when memory is exhausted.
    [[nodiscard]] bool reAlloc(unsigned byteCount) noexcept;

    void deAlloc() noexcept;

    unsigned char* data = nullptr;
    unsigned size = 0;
    unsigned alignment = kUnaligned;
    double stamp = 0;  // The `msecsNow()` at which the block entered the pool.
};

}  // namespace Qv::Private
