// The process's global `new` and `delete`, sent to the platform's allocator.

#include "ruv/misc/core/Exception.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iAllocator.h"

#include <new>

void* operator new(std::size_t size)
{
    if (void* const block = OS().allocator().allocate(size))
        return block;
    Qv::Exception::throwBadAlloc();
}

void* operator new(std::size_t size, std::nothrow_t const&) noexcept
{
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new[](std::size_t size, std::nothrow_t const& nothrow) noexcept
{
    return operator new(size, nothrow);
}

void operator delete(void* block) noexcept
{
    OS().allocator().free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

void operator delete(void* block, std::nothrow_t const&) noexcept
{
    operator delete(block);
}

void operator delete[](void* block) noexcept
{
    operator delete(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    operator delete(block);
}

void operator delete[](void* block, std::nothrow_t const&) noexcept
{
    operator delete(block);
}
