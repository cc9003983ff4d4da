#pragma once

#include <memory>

struct archive;

namespace QvDataCompression::detail {

struct ArchiveDeleter {
    void operator()(archive* handle) const noexcept;
};

/// Owns a libarchive reader or writer.
using ArchiveHandle = std::unique_ptr<archive, ArchiveDeleter>;

}  // namespace QvDataCompression::detail
