#include "ruv/misc/files/QvkFile.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/misc/core/GrowString.h"
#include "ruv/platform/os/FileReplacement.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <algorithm>
#include <bit>

namespace {

constexpr unsigned kMinCacheSize = 4096;
constexpr unsigned kMaxCacheSize = 1u << 31;

/// A read goes ahead even if the file refuses this position.
constexpr unsigned kAnyPosition = 0xFFFFFFFF;

unsigned char* zeroedStorage(GrowString& text, unsigned length)
{
    text.growTo(length);
    std::fill_n(text.data(), length, '\0');
    return reinterpret_cast<unsigned char*>(text.data());
}

}  // namespace

QvkFile::QvkFile() = default;

QvkFile::QvkFile(WispenString<wchar_t> const& name, unsigned access, iFile::eOpenBehaviour behaviour,
                 iFile::eShareMode share)
{
    create(name, access, behaviour, share);
}

QvkFile::~QvkFile()
{
    close();
}

bool QvkFile::create(WispenString<wchar_t> const& name, unsigned access, iFile::eOpenBehaviour behaviour,
                     iFile::eShareMode share)
{
    file_ = nullptr;
    replacement_.reset();
    cache_ = std::vector<unsigned char>();
    position_ = 0;
    writeCached_ = access == iFile::writeAccess;
    name_ = name;

    if (writeCached_) {
        replacement_ = std::make_unique<FileReplacement>(name, behaviour, share);
        file_ = replacement_->file();
    } else {
        file_ = OS().files().openFile(name, access, behaviour, share, iFile::kNoFlags);
    }
    bool const isStale = writeCached_ && size() > 0;
    if (isStale && !file_->truncate(0))
        file_ = nullptr;
    return valid();
}

bool QvkFile::close()
{
    ScopedLock const held(lock_);
    bool const replaced = valid() && writeCached_ && replaceTarget();
    file_ = nullptr;
    replacement_.reset();
    return replaced;
}

bool QvkFile::replaceTarget()
{
    // Not at the file's own position, which a read may have moved.
    bool const written = cache_.empty() || file_->writeAt(0, cache_.data(), static_cast<unsigned>(cache_.size()));
    file_ = nullptr;
    if (written)
        return replacement_->commit();
    replacement_->discard();
    return false;
}

std::uint64_t QvkFile::size() const
{
    if (!valid())
        return 0;
    return hasCache() ? cache_.size() : file_->getSize();
}

std::uint64_t QvkFile::getPosition() const
{
    if (!valid())
        return 0;
    return hasCache() ? position_ : file_->getPosition();
}

std::uint64_t QvkFile::getFileTime(iFile::eTimeType type) const
{
    return valid() ? file_->getTime(type) : 0;
}

bool QvkFile::read(GrowString& text, unsigned count)
{
    return read(zeroedStorage(text, count), count);
}

bool QvkFile::readAt(unsigned position, GrowString& text, unsigned count)
{
    return readAt(position, zeroedStorage(text, count), count);
}

bool QvkFile::internalRead(unsigned position, bool positioned, unsigned char* buffer, unsigned count)
{
    ScopedLock const held(lock_);
    if (!valid())
        return false;
    if (hasCache()) {
        if (positioned)
            position_ = position;
        return readFromCache(buffer, count);
    }
    if (positioned && !file_->positionAt(position) && position != kAnyPosition)
        return false;
    return file_->read(buffer, count) != 0;
}

bool QvkFile::readFromCache(unsigned char* buffer, unsigned count)
{
    if (position_ >= cache_.size())
        return count == 0;
    unsigned const copied = std::min<std::size_t>(count, cache_.size() - position_);
    std::copy_n(cache_.data() + position_, copied, buffer);
    position_ += copied;
    return copied == count;
}

bool QvkFile::internalWrite(unsigned position, bool positioned, unsigned char const* bytes, unsigned count)
{
    ScopedLock const held(lock_);
    if (!valid())
        return false;
    if (writeCached_)
        return writeToCache(positioned ? position : position_, bytes, count);
    return positioned ? file_->writeAt(position, bytes, count) : file_->write(bytes, count);
}

bool QvkFile::writeToCache(unsigned position, unsigned char const* bytes, unsigned count)
{
    if (std::uint64_t{position} + count > kMaxCacheSize || !resizeWriteCacheFor(position + count))
        return false;
    std::copy_n(bytes, count, cache_.data() + position);
    position_ = position + count;
    return true;
}

bool QvkFile::resizeWriteCacheFor(unsigned length)
{
    if (length <= cache_.size())
        return true;
    if (length > kMaxCacheSize)
        return false;
    try {
        cache_.reserve(std::bit_ceil(std::max(length, kMinCacheSize)));
    } catch (Qv::Exception::BadAlloc const&) {
        return false;
    }
    cache_.resize(length);
    return true;
}

bool QvkFile::positionAt(unsigned position)
{
    ScopedLock const held(lock_);
    if (!valid())
        return false;
    if (!writeCached_)
        return file_->positionAt(position);
    if (!resizeWriteCacheFor(position))
        return false;
    position_ = position;
    return true;
}

bool QvkFile::reset()
{
    ScopedLock const held(lock_);
    if (!valid())
        return false;
    if (!writeCached_)
        return file_->positionAt(0) && file_->truncate(0);
    init();
    return true;
}

void QvkFile::init()
{
    cache_.clear();
    position_ = 0;
}
