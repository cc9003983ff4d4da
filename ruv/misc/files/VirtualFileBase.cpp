#include "ruv/misc/files/VirtualFileBase.h"

#include "ruv/misc/config/ConfigLookups.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/detail/PartialFileFormat.h"
#include "ruv/platform/base/Clock.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iThreadManager.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

using namespace PartialFileFormat;

namespace {

constexpr double kNotableWaitMs = 100;

/// A record that claims more blocks than this is taken to be damaged.
constexpr std::uint32_t kMaxRebuiltBlocks = 1u << 24;

void awaitArrival(iThreadEvent& arrival, bool logsWaits)
{
    double const start = msecsNow();
    eWaitResult const result = arrival.wait(VirtualFileBase::kBlockTimeoutMs);
    double const waited = msecsNow() - start;
    if (logsWaits && waited > kNotableWaitMs)
        LogBoth("Wait for %.1fms, result (%d)\n", waited, static_cast<int>(result));
}

Qv::Ptr<iFile> openShared(WispenString<wchar_t> const& name, unsigned access)
{
    return OS().files().openFile(name, access, iFile::eOpenBehaviour::openOrCreate, iFile::eShareMode::readWrite,
                                 iFile::kNoFlags);
}

bool readWhole(iFile& file, std::uint64_t offset, void* buffer, unsigned count)
{
    return count == 0 || file.readAt(offset, buffer, count) == count;
}

std::uint64_t offsetOfEntry(unsigned index)
{
    return sizeof(IndexHeader) + sizeof(RecordNumber) * index;
}

}  // namespace

VirtualFileBase::VirtualFileBase(unsigned blockSize) : blockSize_(blockSize > 0 ? blockSize : kDefaultBlockSize) {}

template <class T>
T VirtualFileBase::snapshot(T const& member) const
{
    ScopedLock const held(blockLock_);
    return member;
}

unsigned VirtualFileBase::read(void* buffer, unsigned count)
{
    unsigned const copied = readAt(position_, buffer, count);
    position_ += copied;
    return copied;
}

unsigned VirtualFileBase::readAt(std::uint64_t offset, void* buffer, unsigned count)
{
    static bool const logsWaits = config_int("showHttpDebug", 0) == 1;  // Read at the process's first read only.
    for (unsigned done = 0; done < count;) {
        unsigned const copied = copyFromBlock(offset + done, static_cast<unsigned char*>(buffer) + done, count - done);
        if (copied == 0 && !awaitBytesAt(offset + done, logsWaits))
            return 0;
        done += copied;
    }
    return count;
}

unsigned VirtualFileBase::availableAt(std::uint64_t position) const
{
    ScopedLock const held(blockLock_);
    auto const block = getBufferAt(position);
    unsigned const used = block ? std::min(block->getUsed(), blockSize_) : 0;
    unsigned const offset = position % blockSize_;
    return used > offset ? used - offset : 0;
}

unsigned VirtualFileBase::copyFromBlock(std::uint64_t position, unsigned char* target, unsigned wanted) const
{
    ScopedLock const held(blockLock_);
    unsigned const count = std::min(wanted, availableAt(position));
    if (count > 0)
        std::copy_n(blocks_[posToIndex(position)]->getBuffer() + position % blockSize_, count, target);
    return count;
}

bool VirtualFileBase::awaitBytesAt(std::uint64_t position, bool logsWaits) const
{
    if (auto const arrival = eventOf(posToIndex(position)))
        awaitArrival(*arrival, logsWaits);
    if (availableAt(position) > 0)
        return true;
    LogBoth(getBufferAt(position) ? "block still partial!!!\n" : "block still missing!!!\n");
    return false;
}

Qv::Ptr<iThreadEvent> VirtualFileBase::eventOf(std::uint64_t index) const
{
    ScopedLock const held(blockLock_);
    return index < events_.size() ? events_[index] : nullptr;
}

bool VirtualFileBase::positionAt(std::uint64_t offset)
{
    position_ = offset;
    return true;
}

bool VirtualFileBase::isLastBlock(unsigned index) const
{
    ScopedLock const held(blockLock_);
    return std::size_t{index} + 1 == blocks_.size();
}

Qv::Ptr<ByteBufferImpl> VirtualFileBase::getBufferAt(std::uint64_t position) const
{
    ScopedLock const held(blockLock_);
    std::uint64_t const index = posToIndex(position);
    return index < blocks_.size() ? blocks_[index] : nullptr;
}

void VirtualFileBase::setBlockCount(unsigned count)
{
    ScopedLock const held(blockLock_);
    resizeTables(count);
    for (unsigned index = 0; index < count; ++index) {
        auto const state = blocks_[index] ? iThreadEvent::eState::set : iThreadEvent::eState::clear;
        if (!events_[index])
            events_[index] = OS().threads().createEvent(iThreadEvent::eReset::manual, state);
    }
}

void VirtualFileBase::resizeTables(unsigned count)
{
    blocks_.resize(count);
    events_.resize(count);
    recordIndex_.resize(count, kNotStored);
}

bool VirtualFileBase::installBlock(std::uint64_t index, Qv::Ptr<ByteBufferImpl> block)
{
    ScopedLock const held(blockLock_);
    if (index >= blocks_.size())
        return false;
    blocks_[index] = std::move(block);
    if (auto const arrival = eventOf(index))
        arrival->set();
    return true;
}

std::uint64_t VirtualFileBase::recordSize() const
{
    return blockSize_ + sizeof(Trailer);
}

bool VirtualFileBase::hasIndexEntry(std::uint64_t index) const
{
    ScopedLock const held(blockLock_);
    return index < recordIndex_.size();
}

RecordNumber VirtualFileBase::recordOf(unsigned index) const
{
    ScopedLock const held(blockLock_);
    return hasIndexEntry(index) ? recordIndex_[index] : kNotStored;
}

bool VirtualFileBase::enterRecord(std::uint64_t index, RecordNumber record)
{
    ScopedLock const held(blockLock_);
    if (!hasIndexEntry(index))
        return false;
    recordIndex_[index] = record;
    return true;
}

bool VirtualFileBase::writeBlock(std::uint64_t position, unsigned index, Qv::Ptr<ByteBufferImpl> const& buffer)
{
    ScopedLock const writing(writeLock_);
    auto const writer = snapshot(partialWriter_);
    auto const indexFile = snapshot(indexFile_);
    if (!buffer || !writer || !indexFile || !hasIndexEntry(index))
        return false;
    RecordNumber const record = writer->getSize() / recordSize();  // Over what a torn write has left.
    return writeRecord(*writer, record, position, *buffer) && enterRecord(index, record) &&
           indexFile->writeAt(offsetOfEntry(index), &record, sizeof record);
}

bool VirtualFileBase::writeRecord(iFile& file, RecordNumber record, std::uint64_t position,
                                  ByteBufferImpl const& block) const
{
    std::vector<unsigned char> bytes(blockSize_);
    Trailer trailer{.position = position, .fileSize = size_};
    {
        ScopedLock const held(blockLock_);
        std::copy_n(block.getBuffer(), std::min(block.reach(), blockSize_), bytes.data());
        trailer.blockCount = static_cast<std::uint32_t>(blocks_.size());
    }
    std::uint64_t const offset = record * recordSize();
    return file.writeAt(offset, bytes.data(), blockSize_) &&
           file.writeAt(offset + blockSize_, &trailer, sizeof trailer);
}

Qv::Ptr<ByteBufferImpl> VirtualFileBase::readBlock(unsigned index)
{
    ScopedLock const reading(readLock_);
    auto const reader = snapshot(partialReader_);
    RecordNumber const record = recordOf(index);
    if (!reader || record == kNotStored || getBufferAt(std::uint64_t{index} * blockSize_))
        return nullptr;
    auto const block = readRecord(*reader, record);
    return block && installBlock(index, block) ? block : nullptr;
}

Qv::Ptr<ByteBufferImpl> VirtualFileBase::readRecord(iFile& file, RecordNumber record) const
{
    auto block = Qv::makePtr<ByteBufferImpl>(blockSize_);
    if (!readWhole(file, record * recordSize(), block->getBuffer(), blockSize_))
        return nullptr;
    block->setUsed(blockSize_);
    return block;
}

void VirtualFileBase::saveIndex()
{
    ScopedLock const writing(writeLock_);
    auto const indexFile = snapshot(indexFile_);
    auto const entries = snapshot(recordIndex_);
    if (!indexFile || entries.empty())
        return;
    IndexHeader const header{.entryCount = static_cast<std::uint32_t>(entries.size()), .blockSize = blockSize_};
    // The header last: it vouches for the entries, and in a new file an entry never written reads as record 0.
    // Failures go unreported: an index that isn't saved only costs a later run the blocks that it would have named.
    if (indexFile->writeAt(offsetOfEntry(0), entries.data(), header.entryCount * sizeof(RecordNumber)))
        std::ignore = indexFile->writeAt(0, &header, sizeof header);
}

bool VirtualFileBase::loadIndex()
{
    ScopedLock const held(blockLock_);
    WispenString<wchar_t> const name = partialFileName_ + kIndexSuffix;
    bool const existed = OS().files().fileExists(name);
    indexFile_ = openShared(name, readWriteAccess);
    IndexHeader header;
    if (!existed || !indexFile_ || !readWhole(*indexFile_, 0, &header, sizeof header))
        return false;
    if (header.version == IndexHeader::kVersion && readIndexEntries())
        return true;
    recordIndex_.clear();
    return false;
}

bool VirtualFileBase::readIndexEntries()
{
    std::uint64_t const length = indexFile_->getSize() - sizeof(IndexHeader);
    if (!std::in_range<unsigned>(length))
        return false;
    recordIndex_.resize(length / sizeof(RecordNumber));
    return readWhole(*indexFile_, offsetOfEntry(0), recordIndex_.data(), recordIndex_.size() * sizeof(RecordNumber));
}

/// The tables as the records of a rebuild size them, one after another, each as `resizeTables` would. Resizing them for
/// every record would take time in proportion to the counts, so that a few kilobytes of records swinging between 1 and
/// 2^24 blocks would take minutes. Here the tables only grow, an entry that a smaller count drops is emptied where it
/// lies, and the last count is applied at the end: the same tables, in time that follows the records.
///
/// Beyond the count, and beyond the tables' own sizes before the first count, every entry is empty. Under the block
/// lock.
class VirtualFileBase::TableRebuild {
public:
    explicit TableRebuild(VirtualFileBase& file) : file_(file) {}

    void resize(std::uint64_t count)
    {
        if (!sized_) {
            file_.resizeTables(static_cast<unsigned>(count));
            sized_ = true;
            untracked_ = count;
        } else if (count < count_) {
            for (std::uint64_t index = count; index < std::min(untracked_, count_); ++index)
                empty(index);
            untracked_ = std::min(untracked_, count);
            for (auto at = filled_.lower_bound(count); at != filled_.end(); at = filled_.erase(at))
                empty(*at);
        } else if (count > file_.blocks_.size()) {
            file_.blocks_.resize(count);
            file_.events_.resize(count);
            file_.recordIndex_.resize(count, kNotStored);
        }
        count_ = count;
    }

    /// As `installBlock`, and then `enterRecord` when that took the block.
    void take(std::uint64_t index, Qv::Ptr<ByteBufferImpl> block, RecordNumber record)
    {
        if (sized_ && index >= count_)
            return;
        if (file_.installBlock(index, std::move(block)))
            file_.enterRecord(index, record);
        if (sized_ && index >= untracked_)
            filled_.insert(index);
    }

    void finish()
    {
        if (sized_)
            file_.resizeTables(static_cast<unsigned>(count_));
    }

private:
    void empty(std::uint64_t index)
    {
        file_.blocks_[index] = nullptr;
        file_.events_[index] = nullptr;
        file_.recordIndex_[index] = kNotStored;
    }

    VirtualFileBase& file_;
    bool sized_ = false;
    std::uint64_t count_ = 0;
    std::uint64_t untracked_ = 0;     // Below this, entries sized before the first count may hold anything.
    std::set<std::uint64_t> filled_;  // Entries filled since, at or above `untracked_`.
};

void VirtualFileBase::loadFromPartialFile(WispenString<wchar_t> const& name)
{
    ScopedLock const held(blockLock_);
    partialFileName_ = name;
    partialReader_ = openShared(name, readAccess);
    partialWriter_ = openShared(name, writeAccess);
    if (loadIndex() || !partialReader_)
        return;
    TableRebuild tables(*this);
    RecordNumber record = 0;
    while (takeUpRecord(record, tables))
        ++record;
    tables.finish();
}

/// False when no more records can be had.
bool VirtualFileBase::takeUpRecord(RecordNumber record, TableRebuild& tables)
{
    Trailer trailer;
    if (!readWhole(*partialReader_, record * recordSize() + blockSize_, &trailer, sizeof trailer))
        return false;
    auto block = readRecord(*partialReader_, record);
    if (!block)
        return false;
    if (trailer.kind >= Trailer::kSizedKind) {
        if (trailer.blockCount > kMaxRebuiltBlocks)
            return false;
        tables.resize(trailer.blockCount);
        size_ = trailer.fileSize;
    }
    tables.take(posToIndex(trailer.position), std::move(block), record);
    return true;
}

void VirtualFileBase::saveToPartialFile()
{
    ScopedLock const held(blockLock_);
}
