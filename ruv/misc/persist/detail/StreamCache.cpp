#include "ruv/misc/persist/detail/StreamCache.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iAllocator.h"

namespace Qv::detail {
namespace {

constexpr std::uint64_t kMinCapacity = 4096;
constexpr std::uint64_t kMaxCapacity = std::uint64_t{1} << 31;

}  // namespace

void StreamCache::clear() noexcept
{
    OS().allocator().free(bytes_);
    bytes_ = nullptr;
    position_ = writeLimit_ = settledEnd_ = reservedLength_ = capacity_ = 0;
}

void StreamCache::seek(std::size_t position) noexcept
{
    if (!hasBlock())
        return;
    settledEnd_ = dataEnd();
    writeLimit_ = 0;
    position_ = position;
}

bool StreamCache::reserve(std::uint64_t length)
{
    if (lost_ || (length > capacity_ && !growBlock(length))) {
        clear();
        lost_ = true;
        return false;
    }
    reservedLength_ = std::max(reservedLength_, length);
    return true;
}

bool StreamCache::prepareWrite(unsigned count)
{
    if (position_ + count > capacity_ && !reserve(position_ + count))
        return false;
    if (position_ > dataEnd())
        std::fill(endOfData(), bytes_ + position_, 0);
    writeLimit_ = capacity_;
    return true;
}

bool StreamCache::growBlock(std::uint64_t length)
{
    if (length > kMaxCapacity)
        return false;
    std::size_t const capacity = std::bit_ceil(std::max(length, kMinCapacity));
    void* const block = OS().allocator().reallocate(bytes_, capacity);
    if (!block)
        return false;
    bytes_ = static_cast<unsigned char*>(block);
    capacity_ = capacity;
    return true;
}

}  // namespace Qv::detail
