#pragma once

// How a virtual file keeps its blocks on disk. The partial file is a row of records in the order of their arrival, each
// a whole block and a trailer. The index file is a header and then, for each block, the number of its record.

#include <bit>
#include <cstdint>

namespace PartialFileFormat {

static_assert(std::endian::native == std::endian::little, "The fields are stored as they lie in memory");

using RecordNumber = std::uint32_t;

inline constexpr RecordNumber kNotStored = 0xFFFFFFFF;
inline constexpr wchar_t kIndexSuffix[] = L".ix";

struct Trailer {
    /// From this kind on, the block count and the file size are valid.
    static constexpr std::uint32_t kSizedKind = 2;

    std::uint32_t kind = kSizedKind;
    std::uint32_t padding1 = 0;
    std::uint64_t position = 0;
    std::uint32_t blockCount = 0;
    std::uint32_t padding2 = 0;
    std::uint64_t fileSize = 0;
};
static_assert(sizeof(Trailer) == 32);

/// Readers go by the version and the file's length alone.
struct IndexHeader {
    static constexpr std::uint32_t kVersion = 1;

    std::uint32_t version = kVersion;
    std::uint32_t entryCount = 0;
    std::uint32_t blockSize = 0;
    std::uint32_t reserved[13] = {};
};
static_assert(sizeof(IndexHeader) == 64);

}  // namespace PartialFileFormat
