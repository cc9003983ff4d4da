#include "ruv/misc/files/ArchiveReader.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/FolderFunctions.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/misc/files/detail/ArchiveHandle.h"
#include "ruv/platform/base/PrivateLocale.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/OS.h"

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <string>

namespace QvDataCompression {
namespace {

using Path = WispenString<wchar_t>;

constexpr std::size_t kReadBlockSize = 10240;
constexpr int kExtractOptions =
    ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS;

std::string errorText(archive* handle)
{
    char const* const text = archive_error_string(handle);
    return text ? text : "";
}

bool openZip(archive* zip, std::string const& path)
{
    archive_read_support_format_zip(zip);
    // To libarchive, an empty path is the standard input.
    if (!path.empty() && archive_read_open_filename(zip, path.c_str(), kReadBlockSize) == ARCHIVE_OK)
        return true;
    LogString(("Failed to open archive: '" + path + "': " + errorText(zip)).c_str());
    return false;
}

/// The folder's real path with a final separator, so that any link or ".." in an entry's path is the entry's own.
/// Empty when the folder can't be made.
std::string prepareFolder(Path const& folder)
{
    if (!createDirectories(folder))
        return {};
    return toNativePath(tidyPath(OS().files().getRealPath(folder.empty() ? Path(L".") : folder)));
}

bool namesTheFolderItself(std::filesystem::path const& name)
{
    auto const below = name.relative_path().lexically_normal();
    return below.empty() || below == ".";
}

bool refuseEntry(std::string const& reason)
{
    LogString(("Failed to write archive header: " + reason).c_str());
    return false;
}

bool createEntry(archive* disk, archive_entry* entry, std::string const& folder)
{
    char const* const name = archive_entry_pathname(entry);
    if (!name || (namesTheFolderItself(name) && archive_entry_filetype(entry) != AE_IFDIR))
        return refuseEntry("Invalid empty pathname");
    archive_entry_copy_pathname(entry, (folder + name).c_str());
    return archive_write_header(disk, entry) == ARCHIVE_OK || refuseEntry(errorText(disk));
}

bool copyContents(archive* zip, archive* disk)
{
    void const* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    int status = ARCHIVE_OK;
    while ((status = archive_read_data_block(zip, &block, &size, &offset)) == ARCHIVE_OK) {
        if (size > 0 && archive_write_data_block(disk, block, size, offset) != ARCHIVE_OK)
            return false;
    }
    return status == ARCHIVE_EOF;
}

bool extractEntries(archive* zip, archive* disk, std::string const& folder)
{
    bool allWhole = true;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(zip, &entry)) == ARCHIVE_OK) {
        allWhole &= createEntry(disk, entry, folder) && copyContents(zip, disk);
        allWhole &= archive_write_finish_entry(disk) == ARCHIVE_OK;
    }
    allWhole &= archive_write_close(disk) == ARCHIVE_OK;
    return allWhole && status == ARCHIVE_EOF;
}

}  // namespace

bool ArchiveReader::read(Path const& archivePath, Path const& folder)
{
    Qv::ScopedPrivateLocale const utf8Names;
    detail::ArchiveHandle const zip(archive_read_new());
    detail::ArchiveHandle const disk(archive_write_disk_new());
    if (!zip || !disk || !openZip(zip.get(), toNativePath(archivePath)))
        return false;
    archive_write_disk_set_options(disk.get(), kExtractOptions);
    std::string const realFolder = prepareFolder(folder);
    return !realFolder.empty() && extractEntries(zip.get(), disk.get(), realFolder);
}

}  // namespace QvDataCompression
