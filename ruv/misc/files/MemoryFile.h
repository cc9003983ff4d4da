#pragma once

#include "ruv/misc/files/VirtualFileBase.h"
#include "ruv/platform/base/Export.h"

/// A file that lives in memory alone, in blocks that never move.
///
/// Reads are all or nothing, and never wait. A write beyond the end leaves a hole, which reads as zeros within the
/// block that is written and can't be read before that. Threads may read while another writes.
class RUV_EXPORT MemoryFile : public VirtualFileBase {
public:
    explicit MemoryFile(unsigned blockSize = kDefaultBlockSize) : VirtualFileBase(blockSize) {}

    /// Holds the buffer's used bytes. The buffer is SHARED as the first block, and its size is the block size. A null
    /// buffer, or one of size 0, gives an empty file.
    explicit MemoryFile(Qv::Ptr<ByteBufferImpl> buffer);

    /// The name under which the file service opens a new, empty memory file.
    [[nodiscard]] static WispenString<wchar_t> makeVirtualFileName(WispenString<wchar_t> const& name);

    WispenString<wchar_t> getFileName() const override { return {}; }

    /// These fail only when there is no room.
    [[nodiscard]] bool write(void const* bytes, unsigned count) override;
    [[nodiscard]] bool writeAt(std::uint64_t offset, void const* bytes, unsigned count) override;

    std::uint64_t getSize() const override;

private:
    /// Gives how many of the bytes went into the block of that position: 0 when there is no room.
    unsigned writeIntoBlock(std::uint64_t position, unsigned char const* bytes, unsigned count);

    /// Makes the block if need be. Null when there is no room.
    ByteBufferImpl* obtainBlock(std::uint64_t index) RUV_REQUIRES(blockLock_);
};
