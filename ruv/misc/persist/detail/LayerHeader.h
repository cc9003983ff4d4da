#pragma once

#include "ruv/misc/persist/Streamable.h"

#include <string>

namespace Qv::detail {

/// What stands before a layer's data.
struct LayerHeader {
    static constexpr unsigned kUnknownSize = StreamableChunkSizeHolder::kUnknownChunkSize;

    /// Always in format 2.
    void write(PStream& stream) const;

    /// Reads either format; a base layer's header tells the stream which it has. Gives `LayerResult::unpacked`, `error`
    /// with its message in the stream, or `unexpectedEnd` without one. The sizes aren't checked.
    [[nodiscard]] int read(PStream& stream);

    std::string name;
    LayerRevision revision;
    unsigned ownSize = kUnknownSize;
    unsigned chunkSize = kUnknownSize;
};

}  // namespace Qv::detail
