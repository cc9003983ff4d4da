#pragma once

#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iFile.h"
#include "ruv/platform/os/iThreadEvent.h"

#include <atomic>
#include <cstdint>
#include <vector>

/// A read-only file whose contents arrive in blocks of one size, for instance while they are downloaded.
///
/// A derived class names the file, calls `setBlockCount` and `setSize`, and hands each block to `installBlock` as it
/// arrives. It may also keep the blocks in a partial file on disk, from which a later run takes them up:
///
///     setBlockCount(count);
///     loadFromPartialFile(cachePath);
///     saveIndex();
///     for (unsigned index = 0; index < count; ++index)
///         if (!getBufferAt(positionOf(index)) && !readBlock(index))
///             fetch(index);    // Which ends with `installBlock` and `writeBlock`.
///
/// Any thread may call, but the position belongs to one thread at a time.
class RUV_EXPORT VirtualFileBase : public iFile {
public:
    static constexpr unsigned kDefaultBlockSize = 32768;

    /// How long a read waits for each block.
    static constexpr std::uint32_t kBlockTimeoutMs = 5000;

    /// A block size of 0 stands for the default.
    explicit VirtualFileBase(unsigned blockSize = kDefaultBlockSize);

    /// ALL OR NOTHING: gives `count`, or 0 when a block doesn't come in time or is too short, which is logged. With the
    /// setting "showHttpDebug" at 1, long waits are logged too.
    [[nodiscard]] unsigned readAt(std::uint64_t offset, void* buffer, unsigned count) override;
    [[nodiscard]] unsigned read(void* buffer, unsigned count) override;

    [[nodiscard]] bool readAsync(void*, unsigned, Qv::Ptr<iAsyncContext>) override { return false; }
    [[nodiscard]] bool readAtAsync(std::uint64_t, void*, unsigned, Qv::Ptr<iAsyncContext>) override { return false; }
    [[nodiscard]] bool write(void const*, unsigned) override { return false; }
    [[nodiscard]] bool writeAsync(void const*, unsigned, Qv::Ptr<iAsyncContext>) override { return false; }
    [[nodiscard]] bool writeAt(std::uint64_t, void const*, unsigned) override { return false; }
    [[nodiscard]] bool writeAtAsync(std::uint64_t, void const*, unsigned, Qv::Ptr<iAsyncContext>) override
    {
        return false;
    }
    [[nodiscard]] bool positionAt(std::uint64_t offset) override;
    std::uint64_t getPosition() const override { return position_; }
    std::uint64_t getTime(eTimeType) const override { return 0; }
    [[nodiscard]] bool setTime(eTimeType, std::uint64_t const&) override { return false; }
    std::uint64_t getSize() const override { return size_; }
    [[nodiscard]] bool truncate(std::uint64_t) override { return false; }
    bool isOpen() const override { return true; }

    [[nodiscard]] unsigned getBlockSize() const { return blockSize_; }
    [[nodiscard]] std::uint64_t posToIndex(std::uint64_t position) const { return position / blockSize_; }
    [[nodiscard]] bool isLastBlock(unsigned index) const;

    /// The block that holds that position, shared. Null until it has arrived.
    [[nodiscard]] Qv::Ptr<ByteBufferImpl> getBufferAt(std::uint64_t position) const;

    /// Opens the partial file and its index (`name` with ".ix"), making them if need be. With a sound index, the blocks
    /// are left for `readBlock`. Without one, all are loaded now, and the records set the block count and the size.
    void loadFromPartialFile(WispenString<wchar_t> const& name);

    /// Does nothing but wait for the block lock: blocks reach the partial file through `writeBlock`.
    void saveToPartialFile();

    /// Adds a block to the partial file and enters it in the index; `position` is that of its first byte. A whole block
    /// is stored whatever the used count, with zeros for what a smaller buffer lacks.
    bool writeBlock(std::uint64_t position, unsigned index, Qv::Ptr<ByteBufferImpl> const& buffer);

    /// Installs a block from the partial file. Null when it can't be had from there, AND when it is present already.
    Qv::Ptr<ByteBufferImpl> readBlock(unsigned index);

    /// Writes the whole index file, which isn't sound before that was done once. Failures go unreported.
    void saveIndex();

    /// Opens and reads the index file. When it is missing or has no whole header, the index in memory stays; when it
    /// is unusable otherwise, that is emptied.
    bool loadIndex();

protected:
    /// Sizes the tables, and gives each block an event for readers to wait on. A read of an absent block that has no
    /// event fails at once.
    void setBlockCount(unsigned count);

    void setSize(std::uint64_t size) { size_ = size; }

    /// Shares `block`, whose used bytes count, and wakes its readers. False for an index beyond the table.
    bool installBlock(std::uint64_t index, Qv::Ptr<ByteBufferImpl> block);

    /// Keeps writers apart. Take it before the block lock, never after.
    CriticalSection writeLock_{"virtual file writing"};

    /// Guards the tables, the blocks' bytes and the files below.
    mutable CriticalSection blockLock_{"virtual file blocks"};

    /// Null for a block that has not arrived.
    std::vector<Qv::Ptr<ByteBufferImpl>> blocks_ RUV_GUARDED_BY(blockLock_);

private:
    unsigned copyFromBlock(std::uint64_t position, unsigned char* target, unsigned wanted) const;
    bool awaitBytesAt(std::uint64_t position, bool logsWaits) const;
    Qv::Ptr<iThreadEvent> arrivalOf(std::uint64_t index) const;

    Qv::Ptr<ByteBufferImpl> blockAt(std::uint64_t position) const RUV_REQUIRES(blockLock_);
    unsigned availableAt(std::uint64_t position) const RUV_REQUIRES(blockLock_);
    Qv::Ptr<iThreadEvent> eventOf(std::uint64_t index) const RUV_REQUIRES(blockLock_);
    bool placeBlock(std::uint64_t index, Qv::Ptr<ByteBufferImpl> block) RUV_REQUIRES(blockLock_);

    void resizeTables(unsigned count) RUV_REQUIRES(blockLock_);
    std::uint64_t recordSize() const;
    bool hasIndexEntry(std::uint64_t index) const RUV_REQUIRES(blockLock_);
    std::uint32_t recordOf(unsigned index) const RUV_REQUIRES(blockLock_);
    bool writeRecord(iFile& file, std::uint32_t record, std::uint64_t position, ByteBufferImpl const& block) const;
    bool enterRecord(std::uint64_t index, std::uint32_t record) RUV_REQUIRES(blockLock_);
    Qv::Ptr<ByteBufferImpl> readRecord(iFile& file, std::uint32_t record) const;
    bool openIndex() RUV_REQUIRES(blockLock_);
    bool readIndexEntries() RUV_REQUIRES(blockLock_);
    class TableRebuild;
    bool takeUpRecord(std::uint32_t record, TableRebuild& tables) RUV_REQUIRES(blockLock_);

    unsigned const blockSize_;
    CriticalSection readLock_{"virtual file reading"};  // Taken before the block lock.
    std::uint64_t position_ = 0;
    std::atomic<std::uint64_t> size_ = 0;
    std::vector<Qv::Ptr<iThreadEvent>> events_ RUV_GUARDED_BY(blockLock_);
    std::vector<std::uint32_t> recordIndex_ RUV_GUARDED_BY(blockLock_);
    WispenString<wchar_t> partialFileName_ RUV_GUARDED_BY(blockLock_);
    Qv::Ptr<iFile> partialReader_ RUV_GUARDED_BY(blockLock_);
    Qv::Ptr<iFile> partialWriter_ RUV_GUARDED_BY(blockLock_);
    Qv::Ptr<iFile> indexFile_ RUV_GUARDED_BY(blockLock_);
};
