#pragma once

#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"

#include <list>

namespace Qv {

/// Joins buffers into one stream of bytes, to be read in portions of any length. Thread-safe.
///
/// The buffers are shared, not copied, and reading uses them up: each then shows only its unread bytes. Leave a buffer
/// alone while another thread may read it from the queue.
class RUV_EXPORT BufferQueue {
public:
    /// Ignores null.
    void addBuffer(Ptr<ByteBufferImpl> const& buffer);

    /// A new buffer with the next `count` bytes, or with all that are left. Never null.
    Ptr<ByteBufferImpl> readData(unsigned count);

    /// The number of unread bytes, modulo 2^32.
    [[nodiscard]] unsigned getTotalBytes() const;

    /// Lets go of every buffer.
    void reset();

private:
    unsigned availableOf(unsigned wanted) const;

    mutable CriticalSection lock_;
    std::list<Ptr<ByteBufferImpl>> buffers_;  // Oldest first.
};

}  // namespace Qv
