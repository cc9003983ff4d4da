#pragma once

#include <cstddef>
#include <cstring>

namespace Qv {

/// Sets `size` bytes to `value`. Unlike `memset`, takes null with a size of 0.
inline void Memset(void* bytes, int value, std::size_t size) noexcept
{
    if (size != 0)
        std::memset(bytes, value, size);
}

}  // namespace Qv
