// Counts the bytes that the whole process holds, ours and the peers' alike, by standing in for the C library's
// allocator and forwarding to it. Counting is off but for the span of `peakBytesOf`, and costs a flag test otherwise.

#include "bench/Comparison.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#include <malloc.h>

extern "C" {
// The names under which glibc exports its own allocator. The functions below take over the public
// names, so they must forward to these; calling `malloc` there would recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

// These are constant-initialised, so they are ready for allocations made before any static
// initialiser runs.
std::atomic<bool> counting = false;
// Goes below 0 when a block from before the count is freed during it; `peak` starts at 0 and stays
// at or above it.
std::atomic<long> held = 0;
std::atomic<long> peak = 0;
std::atomic<long> allocations = 0;

// Raises the peak to this change's total. A failed exchange reloads `seen`, so the loop ends once
// another thread has stored a peak at least as high.
void noteChange(long delta) noexcept
{
    long const now = held.fetch_add(delta, std::memory_order_relaxed) + delta;
    long seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void* noteGained(void* block) noexcept
{
    if (block && counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
        // The usable size, not the requested one, since `free` isn't told what was asked for. Gain
        // and loss of a block then cancel out.
        noteChange(static_cast<long>(malloc_usable_size(block)));
    }
    return block;
}

void noteLost(void* block) noexcept
{
    if (block && counting.load(std::memory_order_relaxed))
        noteChange(-static_cast<long>(malloc_usable_size(block)));
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept
{
    return noteGained(__libc_malloc(size));
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    return noteGained(__libc_calloc(count, size));
}

void* realloc(void* block, std::size_t size) noexcept
{
    // Must come first: after the call the old block may be gone and its size unreadable.
    noteLost(block);
    void* const moved = __libc_realloc(block, size);
    if (!moved && size != 0)
        return noteGained(block);  // Still held.
    return noteGained(moved);
}

void free(void* block) noexcept
{
    noteLost(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    return noteGained(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    return memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept
{
    void* const block = memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

}  // extern "C"

namespace bench::detail {

void startCountingMemory()
{
    // The flag goes on last, once all counters are zero.
    held = 0;
    peak = 0;
    allocations = 0;
    counting = true;
}

long stopCountingMemory()
{
    // The counters keep their values until the next start, so `allocationsCounted` may be called
    // afterwards.
    counting = false;
    return peak;
}

long allocationsCounted()
{
    return allocations;
}

}  // namespace bench::detail
