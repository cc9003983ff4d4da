#include "ruv/misc/core/MediaBufferImpl.h"

#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

MediaBufferImpl::MediaBufferImpl()
    : writable_(OS().threads().createEvent(iThreadEvent::eReset::automatic, iThreadEvent::eState::clear)),
      readable_(OS().threads().createEvent(iThreadEvent::eReset::automatic, iThreadEvent::eState::set))
{
}

MediaBufferImpl::MediaBufferImpl(unsigned size) : MediaBufferImpl()
{
    block_ = Qv::makePtr<ByteBufferImpl>(size, kAlignment);
}

bool MediaBufferImpl::lockBuffer(unsigned char** data, unsigned* size)
{
    ScopedLock const held(lock_);
    if (data)
        *data = getBuffer();
    return getAllocationSize(size);
}

bool MediaBufferImpl::unlockBuffer(unsigned, unsigned used)
{
    ScopedLock const held(lock_);
    setUsed(used);
    return getBuffer() != nullptr;
}

bool MediaBufferImpl::getAllocationSize(unsigned* size)
{
    ScopedLock const held(lock_);
    bool const hasBlock = getBuffer() != nullptr;
    if (size)
        *size = hasBlock ? getSize() : 0;
    return hasBlock;
}

unsigned MediaBufferImpl::getFlags() const
{
    ScopedLock const held(lock_);
    return flags_;
}

bool MediaBufferImpl::setFlags(unsigned flags)
{
    ScopedLock const held(lock_);
    flags_ = flags;
    return true;
}

unsigned MediaBufferImpl::getType() const
{
    ScopedLock const held(lock_);
    return type_;
}

bool MediaBufferImpl::setType(unsigned type)
{
    ScopedLock const held(lock_);
    type_ = type;
    return true;
}

unsigned long MediaBufferImpl::getTimeStamp() const
{
    ScopedLock const held(lock_);
    return timeStamp_;
}

bool MediaBufferImpl::setTimeStamp(unsigned long timeStamp)
{
    ScopedLock const held(lock_);
    timeStamp_ = timeStamp;
    return true;
}
