#pragma once

// Compression of the used bytes of a memory block. Each result is a new block. Null means failure: null or damaged
// input, or output for which there is no room. A length found in the input is never trusted with more memory than that
// input could fill. Any thread may call.

#include "ruv/misc/core/iMemHolder.h"

/// Whether there are at least three bytes, starting with 78 01, 78 9C or 78 DA. The header 78 5E, which compression
/// levels 2 to 5 write, is not recognised.
[[nodiscard]] bool hasZlibHeader(Qv::Ptr<iMemHolder> const& data);

namespace QvDataCompression {

/// The length in four bytes, most significant first, and then a zlib stream. A level outside 0 to 9 is zlib's default.
/// Null for no bytes, and for 2 GiB or more.
[[nodiscard]] Qv::Ptr<iMemHolder> zlibCompress(Qv::Ptr<iMemHolder> const& data, int level);

/// Undoes `zlibCompress`. The stored length is only a hint, but must lie below 2 GiB, as must the real one.
[[nodiscard]] Qv::Ptr<iMemHolder> zlibUncompress(Qv::Ptr<iMemHolder> const& data);

/// Inflates a zlib stream, which must be whole, or raw deflate data as far as it goes. Input that begins with any
/// header that RFC 1950 accepts is read as zlib first; unless it is one that `hasZlibHeader` knows, what doesn't
/// inflate whole so is read as raw data.
[[nodiscard]] Qv::Ptr<iMemHolder> zlibInflate(Qv::Ptr<iMemHolder> const& data);

/// Inflates one gzip member, to at most the length in the last four bytes. Null when that length is 0; an EMPTY block
/// when the member is damaged or longer.
[[nodiscard]] Qv::Ptr<iMemHolder> zlibInflateGZIP(Qv::Ptr<iMemHolder> const& data);

}  // namespace QvDataCompression
