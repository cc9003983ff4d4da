#include "ruv/misc/files/MemoryFile.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/misc/files/MemoryFileProvider.h"

#include <algorithm>
#include <cstring>
#include <utility>

MemoryFile::MemoryFile(Qv::Ptr<ByteBufferImpl> buffer) : VirtualFileBase(buffer ? buffer->reach() : 0)
{
    if (buffer && buffer->reach() > 0)
        blocks_.push_back(std::move(buffer));
}

WispenString<wchar_t> MemoryFile::makeVirtualFileName(WispenString<wchar_t> const& name)
{
    return MemoryFileProvider::instance().makeVirtualFileName(name);
}

bool MemoryFile::write(void const* bytes, unsigned count)
{
    return writeAt(getPosition(), bytes, count) && positionAt(getPosition() + count);
}

bool MemoryFile::writeAt(std::uint64_t offset, void const* bytes, unsigned count)
{
    ScopedLock const writing(writeLock_);
    for (unsigned done = 0; done < count;) {
        unsigned const written =
            writeIntoBlock(offset + done, static_cast<unsigned char const*>(bytes) + done, count - done);
        if (written == 0)
            return false;
        done += written;
    }
    return true;
}

unsigned MemoryFile::writeIntoBlock(std::uint64_t position, unsigned char const* bytes, unsigned count)
{
    ScopedLock const held(blockLock_);
    unsigned const offset = position % getBlockSize();
    unsigned const fitting = std::min(count, getBlockSize() - offset);
    ByteBufferImpl* const block = obtainBlock(posToIndex(position));
    if (!block || block->reach() < offset + fitting)  // The owner of a shared buffer may have shrunk it.
        return 0;

    unsigned const used = block->getUsed();
    if (used < offset)
        std::memset(block->getBuffer() + used, 0, offset - used);
    std::memmove(block->getBuffer() + offset, bytes, fitting);
    block->setUsed(std::max(used, offset + fitting));
    return fitting;
}

ByteBufferImpl* MemoryFile::obtainBlock(std::uint64_t index)
{
    if (index < blocks_.size() && blocks_[index])
        return blocks_[index].get();
    if (!std::in_range<unsigned>(index))
        return nullptr;
    try {
        auto const block = Qv::makePtr<ByteBufferImpl>(getBlockSize());
        blocks_.resize(std::max(blocks_.size(), index + 1));
        blocks_[index] = block;
        return block.get();
    } catch (Qv::Exception::BadAlloc const&) {
        return nullptr;
    }
}

std::uint64_t MemoryFile::getSize() const
{
    ScopedLock const held(blockLock_);
    if (blocks_.empty())
        return 0;
    return (blocks_.size() - 1) * getBlockSize() + (blocks_.back() ? blocks_.back()->getUsed() : 0);
}
