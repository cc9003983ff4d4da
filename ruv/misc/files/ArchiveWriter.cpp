#include "ruv/misc/files/ArchiveWriter.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/platform/base/PrivateLocale.h"
#include "ruv/platform/os/FileReplacement.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iFileProvider.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

#include <locale.h>

namespace QvDataCompression {
namespace {

using Path = WispenString<wchar_t>;

constexpr unsigned kPieceSize = 8192;
constexpr mode_t kEntryPermissions = 0644;

/// The output callback, whose context is a `Qv::Ptr<iFile>`. A failure shows only in that it drops the file: told of
/// one, libarchive would never free its compressor.
la_ssize_t writeOutput(archive*, void* context, void const* bytes, std::size_t count)
{
    auto& output = *static_cast<Qv::Ptr<iFile>*>(context);
    if (output && !output->write(bytes, static_cast<unsigned>(count)))
        output = nullptr;
    return static_cast<la_ssize_t>(count);
}

detail::ArchiveHandle createZip(Qv::Ptr<iFile>& output)
{
    constexpr int kNoPadding = 1;
    detail::ArchiveHandle zip(archive_write_new());
    if (!zip || archive_write_set_format_zip(zip.get()) != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(zip.get(), kNoPadding) != ARCHIVE_OK ||
        archive_write_open(zip.get(), &output, nullptr, writeOutput, nullptr) != ARCHIVE_OK)
        return nullptr;
    return zip;
}

bool writeHeader(archive* zip, Path const& name, std::uint64_t size)
{
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> const entry(archive_entry_new(), archive_entry_free);
    if (!entry)
        return false;
    archive_entry_copy_pathname(entry.get(), toNativePath(name).c_str());
    archive_entry_set_size(entry.get(), static_cast<la_int64_t>(size));
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), kEntryPermissions);
    return archive_write_header(zip, entry.get()) == ARCHIVE_OK;
}

bool writeContents(archive* zip, iFile& file, std::uint64_t size)
{
    std::array<char, kPieceSize> piece;
    for (std::uint64_t left = size; left > 0;) {
        unsigned const count = file.read(piece.data(), std::min<std::uint64_t>(left, kPieceSize));
        if (count == 0 || archive_write_data(zip, piece.data(), count) != count)
            return false;
        left -= count;
    }
    return true;
}

/// A pipe would keep `openFile` waiting for a writer, and a device gives no file's contents. The file service can't
/// tell them from files, so the disk is asked; a name that the service makes up is taken as a file.
bool isDeviceOrPipe(Path const& path)
{
    if (path.startsWith(iFileProvider::kVirtualPrefix))
        return false;
    std::error_code error;
    auto const status = std::filesystem::status(toNativePath(path), error);
    return !error && !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status);
}

/// Under UTF-8, libarchive marks every name that isn't ASCII as UTF-8; under "C" it marks none. Either way it stores
/// the bytes that it is given.
class ScopedNameLocale {
public:
    explicit ScopedNameLocale(Path const& name) : previous_(uselocale(isUTF8(name) ? Qv::privateLocale() : bytes())) {}
    ~ScopedNameLocale() { uselocale(previous_); }

    ScopedNameLocale(ScopedNameLocale const&) = delete;
    ScopedNameLocale& operator=(ScopedNameLocale const&) = delete;

private:
    /// `fromNativePath` gives each byte that isn't part of UTF-8 as one of these.
    static bool isUTF8(Path const& name)
    {
        return std::ranges::none_of(name.view(), [](wchar_t c) { return c >= 0xDC80 && c <= 0xDCFF; });
    }

    static locale_t bytes()
    {
        static locale_t const locale = newlocale(LC_ALL_MASK, "C", nullptr);
        return locale;
    }

    locale_t previous_;
};

bool writeEntry(archive* zip, Path const& name, iFile& file)
{
    ScopedNameLocale const names(name);
    std::uint64_t const size = file.getSize();
    return writeHeader(zip, name, size) && writeContents(zip, file, size) &&
           archive_write_finish_entry(zip) == ARCHIVE_OK;
}

}  // namespace

ArchiveWriter::ArchiveWriter(Path const& path)
{
    init(path);
}

ArchiveWriter::ArchiveWriter(Path const& folder, Path const& name) : ArchiveWriter(joinPaths(folder, name)) {}

ArchiveWriter::~ArchiveWriter()
{
    close();
}

void ArchiveWriter::init(Path const& path)
{
    close();
    Qv::ScopedPrivateLocale const utf8Names;
    replacement_ = std::make_unique<FileReplacement>(path);
    output_ = replacement_->file();
    if (output_)
        archive_ = createZip(output_);
    intact_ = archive_ != nullptr;
    packedFiles_.clear();
}

bool ArchiveWriter::write(Path const& path)
{
    if (!archive_)
        return false;
    if (isDeviceOrPipe(path)) {
        LogString(("Left out of archive, being no regular file: '" + toNativePath(path) + "'").c_str());
        return true;
    }
    auto const file = OS().files().openFile(path, iFile::readAccess, iFile::eOpenBehaviour::openExisting,
                                            iFile::eShareMode::read, iFile::kNoFlags);
    if (!file)
        return true;
    if (!writeEntry(archive_.get(), stripPath(path), *file) || !output_) {
        intact_ = false;
        return false;
    }
    packedFiles_.push_back(path);
    return true;
}

bool ArchiveWriter::write(std::vector<Path> const& paths)
{
    return archive_ && std::ranges::all_of(paths, [this](Path const& path) { return write(path); });
}

bool ArchiveWriter::close()
{
    if (archive_ && (archive_write_close(archive_.get()) != ARCHIVE_OK || !output_))
        intact_ = false;
    archive_.reset();
    output_ = nullptr;
    if (auto const replacement = std::move(replacement_)) {
        if (intact_)
            intact_ = replacement->commit();
        else
            replacement->discard();
    }
    return intact_;
}

}  // namespace QvDataCompression
