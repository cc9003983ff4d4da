#include "ruv/misc/core/MemT.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iAllocator.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace Qv::Private {
namespace {

void* allocateAligned(std::size_t size, std::size_t alignment)
{
    if (!std::has_single_bit(alignment))
        return nullptr;
    void* block = nullptr;
    return posix_memalign(&block, std::max(alignment, sizeof(void*)), size) == 0 ? block : nullptr;
}

}  // namespace

void MemT::alloc(unsigned byteCount, unsigned boundary)
{
    data = static_cast<unsigned char*>(boundary == kUnaligned ? OS().allocator().allocate(byteCount)
                                                              : allocateAligned(byteCount, boundary));
    size = byteCount;
    alignment = boundary;
}

bool MemT::reAlloc(unsigned byteCount) noexcept
{
    if (alignment != kUnaligned)
        return false;
    void* const resized = OS().allocator().reallocate(data, byteCount);
    if (!resized)
        return false;
    data = static_cast<unsigned char*>(resized);
    size = byteCount;
    return true;
}

void MemT::deAlloc() noexcept
{
    if (alignment == kUnaligned)
        OS().allocator().free(data);
    else
        std::free(data);
    data = nullptr;
}

}  // namespace Qv::Private
