#pragma once

#include "ruv/platform/base/Export.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Qv::detail {

static_assert(std::endian::native == std::endian::little, "Values are stored as they lie in memory");

/// The memory behind a `StreamFile`: one block that grows by doubling, and a position that may lie beyond it.
///
/// Three lengths are kept apart. The *data* are the bytes really written or loaded, and only they can be read. The
/// *reserved length* is what was last asked of `reserve`. The *capacity* is the size of the block.
class StreamCache {
public:
    StreamCache() = default;
    StreamCache(StreamCache const&) = delete;
    StreamCache& operator=(StreamCache const&) = delete;
    ~StreamCache() { clear(); }

    bool hasBlock() const noexcept { return bytes_ != nullptr; }
    std::size_t position() const noexcept { return position_; }
    std::size_t reservedLength() const noexcept { return reservedLength_; }
    std::size_t capacity() const noexcept { return capacity_; }
    std::span<unsigned char const> data() const noexcept { return {bytes_, dataEnd()}; }

    /// Whether a growth has failed. That drops all the bytes, and no other growth succeeds until `forgetLoss`.
    bool lost() const noexcept { return lost_; }
    void forgetLoss() noexcept { lost_ = false; }

    /// Drops the block. Seen from outside, since the inline destructor calls it.
    RUV_EXPORT void clear() noexcept;

    /// Does nothing without a block.
    void seek(std::size_t position) noexcept;

    [[nodiscard]] bool reserve(std::uint64_t length);

    /// When false, the bytes may still be had: by `prepareWrite`, or by loading more.
    bool readyToWrite(unsigned count) const noexcept { return position_ + count <= writeLimit_; }
    bool readyToRead(unsigned count) const noexcept { return position_ + count <= settledEnd_; }

    /// Makes room at the position, and fills any gap between the data and the position with zeros.
    [[nodiscard]] bool prepareWrite(unsigned count);

    /// Moves past `count` bytes that are ready, and gives the first.
    unsigned char* advance(unsigned count) noexcept
    {
        position_ += count;
        return bytes_ + (position_ - count);
    }

    /// Where to load bytes, after a `reserve` for them. `extendData` then makes them part of the data.
    unsigned char* endOfData() noexcept { return bytes_ + dataEnd(); }
    void extendData(std::size_t count) noexcept { settledEnd_ = dataEnd() + count; }

private:
    std::size_t dataEnd() const noexcept { return writeLimit_ ? std::max(settledEnd_, position_) : settledEnd_; }
    bool growBlock(std::uint64_t length);

    // Straight from the allocator. The buffer pool would collect every grown block, and never be asked for one.
    unsigned char* bytes_ = nullptr;

    std::size_t position_ = 0;

    // So that a write costs one comparison, it doesn't move the end of the data. From `prepareWrite` until the next
    // `seek` the write limit isn't 0, and the data reach at least to the position.
    std::size_t writeLimit_ = 0;
    std::size_t settledEnd_ = 0;

    std::size_t reservedLength_ = 0;
    std::size_t capacity_ = 0;
    bool lost_ = false;
};

}  // namespace Qv::detail
