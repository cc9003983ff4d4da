/*
 * Frees libarchive handles; `archive_free` also closes one still open.
 */
#include "ruv/misc/files/detail/ArchiveHandle.h"

#include <archive.h>

void QvDataCompression::detail::ArchiveDeleter::operator()(archive* handle) const noexcept
{
    archive_free(handle);
}
