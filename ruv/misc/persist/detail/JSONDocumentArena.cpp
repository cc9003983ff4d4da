#include "ruv/misc/persist/detail/JSONDocumentArena.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iAllocator.h"

#include <algorithm>
#include <new>
#include <utility>

namespace JSON::detail {

namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t);
constexpr std::size_t kChunkBytes = std::size_t{64} << 10;

std::size_t roundedUp(std::size_t size)
{
    return (size + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

struct alignas(std::max_align_t) DocumentArena::Chunk {
    Chunk* older;
};

DocumentArena* DocumentArena::create()
{
    return new DocumentArena;
}

DocumentArena::~DocumentArena()
{
    while (chunks_)
        OS().allocator().free(std::exchange(chunks_, chunks_->older));
}

void* DocumentArena::allocate(std::size_t size)
{
    size = roundedUp(size);
    if (size > static_cast<std::size_t>(end_ - next_)) {
        std::size_t const room = std::max(kChunkBytes, size);
        auto* const chunk = static_cast<Chunk*>(OS().allocator().allocate(sizeof(Chunk) + room));
        chunk->older = chunks_;
        chunks_ = chunk;
        next_ = reinterpret_cast<std::byte*>(chunk + 1);
        end_ = next_ + room;
    }
    holds_.fetch_add(1, std::memory_order_relaxed);
    return std::exchange(next_, next_ + size);
}

void DocumentArena::release() noexcept
{
    if (holds_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

}  // namespace JSON::detail
