#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iFile.h"

#include <cstdint>

/// Walks the chunk headers of a RIFF file, from the file's position on.
///
///     std::uint32_t size = 0;
///     while (std::uint32_t const code = reader.readNextFourCCAndSize(size))
///         if (code == kDataCode || !reader.fileSeekFwd(size))
///             break;
///
/// A code's first character is its lowest byte. One thread at a time.
class RUV_EXPORT RiffFileReader {
public:
    /// What the end of the file reads as.
    static constexpr std::uint32_t kNoCode = 0;

    /// A null file reads as an empty one in which no seek succeeds.
    explicit RiffFileReader(Qv::Ptr<iFile> file);

    /// Bytes beyond the end of the file count as 0.
    std::uint32_t readNextFourCC();

    /// Gives the code, and rounds `size` up to the even length to which the chunk is padded. 2^32 - 1 wraps to 0.
    ///
    /// A size field that is cut short gives `kNoCode` and leaves `size` alone. After a code that is itself `kNoCode`,
    /// no size is read, but what `size` held is rounded all the same.
    std::uint32_t readNextFourCCAndSize(std::uint32_t& size);

    /// May go beyond the end of the file.
    bool fileSeekFwd(std::uint64_t count);

private:
    /// Gives the number of bytes that were there. The others stay as they are.
    unsigned readField(std::uint32_t& field);

    Qv::Ptr<iFile> file_;
};
