/*
 * Serves raw heap memory through malloc, realloc and free, from one stateless object that is
 * initialised at compile time, so other static constructors can already allocate.
 */
#include "ruv/misc/core/Exception.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iAllocator.h"

#include <algorithm>
#include <cstdlib>

namespace {

class Allocator final : public iAllocator {
public:
    void* allocate(std::size_t size) override
    {
        // malloc(0) may give null, which would pass for exhausted memory.
        if (void* const block = std::malloc(std::max<std::size_t>(size, 1)))
            return block;
        Qv::Exception::throwBadAlloc();
    }

    void* reallocate(void* block, std::size_t size) noexcept override
    {
        // Under glibc a size of 0 would free the block and give null. On a real failure the old
        // block stays valid and still belongs to the caller.
        return std::realloc(block, std::max<std::size_t>(size, 1));
    }

    void free(void* block) noexcept override { std::free(block); }
};

constinit Allocator allocator;

}  // namespace

iAllocator& Qv::Platform::nativeAllocator()
{
    return allocator;
}
