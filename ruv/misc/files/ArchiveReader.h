#pragma once

#include "ruv/misc/core/WispenString.h"

namespace QvDataCompression {

/// Unpacks zip archives, which needn't be trusted.
class ArchiveReader {
public:
    /// Extracts every entry below `folder`, with its modification time, in place of any file of that name. The folder
    /// is made if it is missing; an empty one is the current folder.
    ///
    /// Nothing is written outside the folder: an absolute name counts from it, and an entry is refused when its name
    /// has a ".." element, leads through a link, or would replace the folder itself. Only files, folders and links are
    /// made, never a device or a pipe, and a link only when its target is relative and stays below the folder. So
    /// that no link made earlier can carry it out, a target may climb with ".." only before its first other element.
    ///
    /// True only when every entry came out whole. The work goes on after a refused or damaged entry, and ends at a
    /// damaged header; what was written stays, but a file whose contents fail is removed. Refusals, and an archive
    /// that won't open, are logged.
    [[nodiscard]] static bool read(WispenString<wchar_t> const& archivePath, WispenString<wchar_t> const& folder);
};

}  // namespace QvDataCompression
