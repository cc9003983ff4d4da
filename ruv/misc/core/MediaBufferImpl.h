#pragma once

#include "ruv/misc/core/iMemHolder.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iThreadEvent.h"

/// A block of media data that a producer and a consumer hand back and forth: one side signals, the other waits.
///
/// The operations of `iMemHolder` take no lock; all others are thread-safe. A buffer without a block gives null, 0 or
/// false for everything that needs one.
class RUV_EXPORT MediaBufferImpl : public iMemHolder {
public:
    static constexpr unsigned kAlignment = 16;
    static constexpr unsigned kDefaultType = 1;

    /// Has no block.
    MediaBufferImpl();
    explicit MediaBufferImpl(unsigned size);

    unsigned char* getBuffer() const override { return block_ ? block_->getBuffer() : nullptr; }
    unsigned getSize() const override { return block_ ? block_->getSize() : 0; }
    unsigned getUsed() const override { return block_ ? block_->getUsed() : 0; }
    bool setUsed(unsigned count) override { return block_ && block_->setUsed(count); }

    /// Gives the bytes and the size, where the pointers aren't null. No lock stays held afterwards.
    bool lockBuffer(unsigned char** data, unsigned* size);

    /// Sets the used count, and is true even if that had to be cut to the size. The first argument means nothing.
    bool unlockBuffer(unsigned, unsigned used);

    bool getAllocationSize(unsigned* size);

    /// Does nothing: the block lives as long as the buffer.
    void freeMemory(void*) {}

    // The flags, the type and the time stamp mean what their user likes. Setting them can't fail.

    unsigned getFlags() const;
    bool setFlags(unsigned flags);
    unsigned getType() const;
    bool setType(unsigned type);
    unsigned long getTimeStamp() const;
    bool setTimeStamp(unsigned long timeStamp);

    // A signal lets one wait through. A new buffer starts signalled for READING, not for writing.

    eWaitResult waitForRead(unsigned timeoutMs) { return readable_->wait(timeoutMs); }
    eWaitResult waitForWrite(unsigned timeoutMs) { return writable_->wait(timeoutMs); }
    void signalRead() { readable_->set(); }
    void signalWrite() { writable_->set(); }

private:
    Qv::Ptr<iMemHolder> block_;
    unsigned flags_ = 0;
    unsigned type_ = kDefaultType;
    unsigned long timeStamp_ = 0;
    Qv::Ptr<iThreadEvent> writable_;
    Qv::Ptr<iThreadEvent> readable_;
    mutable CriticalSection lock_;
};
