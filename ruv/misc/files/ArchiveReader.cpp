#include "ruv/misc/files/ArchiveReader.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/FolderFunctions.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/misc/files/detail/ArchiveHandle.h"
#include "ruv/platform/base/PrivateLocale.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// The elements of a path, without empty ones and ".".
std::vector<std::string_view> elementsOf(std::string_view path)
{
    std::vector<std::string_view> elements;
    while (!path.empty()) {
        std::size_t const end = std::min(path.find('/'), path.size());
        if (std::string_view const element = path.substr(0, end); !element.empty() && element != ".")
            elements.push_back(element);
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return elements;
}

/// Whether a link named `name` below the folder, to `target`, leads only to places below it. The target may climb
/// only before it goes down, and no higher than the folder: once it has gone down, a link on its way, made by an
/// earlier entry, could turn its next ".." into a way out.
bool staysInside(std::string_view name, std::string_view target)
{
    if (target.empty() || target.front() == '/')
        return false;
    auto const linkPath = elementsOf(name);
    if (std::ranges::find(linkPath, "..") != linkPath.end())
        return false;
    std::size_t height = linkPath.empty() ? 0 : linkPath.size() - 1;
    bool wentDown = false;
    for (std::string_view const element : elementsOf(target)) {
        if (element != "..")
            wentDown = true;
        else if (wentDown || height-- == 0)
            return false;
    }
    return true;
}

/// Regular files, folders, and links that stay inside the folder. Never a device, a pipe or a socket.
std::optional<std::string> reasonToRefuse(archive_entry* entry, char const* name)
{
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
        return std::nullopt;
    case AE_IFDIR:
        return std::nullopt;
    case AE_IFLNK: {
        char const* const target = archive_entry_symlink(entry);
        if (target && staysInside(name, target))
            return std::nullopt;
        return "Link leads out of the folder: '" + std::string(name) + "' -> '" + (target ? target : "") + "'";
    }
    default:
        return "Not a file, folder or link: '" + std::string(name) + "'";
    }
}

bool createEntry(archive* disk, archive_entry* entry, std::string const& folder)
{
    char const* const name = archive_entry_pathname(entry);
    if (!name || (namesTheFolderItself(name) && archive_entry_filetype(entry) != AE_IFDIR))
        return refuseEntry("Invalid empty pathname");
    if (auto const reason = reasonToRefuse(entry, name))
        return refuseEntry(*reason);
    archive_entry_copy_pathname(entry, (folder + name).c_str());
    return archive_write_header(disk, entry) == ARCHIVE_OK || refuseEntry(errorText(disk));
}

/// Removes a file whose contents did not come out whole, which the disk writer leaves at the size its entry claimed.
void discardFile(archive_entry* entry)
{
    if (archive_entry_filetype(entry) != AE_IFREG)
        return;
    std::string const path = archive_entry_pathname(entry);
    if (!OS().files().deleteFile(fromNativePath(path)))
        LogString(("Failed to remove a damaged entry: '" + path + "'").c_str());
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
        bool const created = createEntry(disk, entry, folder);
        bool const whole = created && copyContents(zip, disk);
        bool const finished = archive_write_finish_entry(disk) == ARCHIVE_OK;
        allWhole &= whole && finished;
        if (created && !whole)
            discardFile(entry);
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
