#pragma once

#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/misc/persist/PStream.h"
#include "ruv/misc/persist/ScopedStreamFile.h"
#include "ruv/platform/base/Export.h"

/// A `PStream` that reads a copy of a block of memory.
class RUV_EXPORT BufferPStream : public PStream {
public:
    /// Copies from the block's read offset to the end of the *block*, whatever its used count. Null is an empty block.
    explicit BufferPStream(Qv::Ptr<ByteBufferImpl> const& block);

    /// A new block with the stream's bytes, wherever its position is.
    [[nodiscard]] Qv::Ptr<ByteBufferImpl> getData() const;

private:
    ScopedStreamFile file_;
};
