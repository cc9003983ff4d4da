#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/files/detail/ArchiveHandle.h"
#include "ruv/platform/os/iFile.h"

#include <memory>
#include <vector>

class FileReplacement;

namespace QvDataCompression {

/// Packs files into a new zip archive.
///
///     ArchiveWriter zip(folder, L"Logs.zip");
///     if (zip.write(logs) && zip.close())
///         for (auto const& log : zip.packedFiles())
///             deleteFile(log);
///
/// An entry has its file's name without the folders, and no time. One thread at a time.
class ArchiveWriter {
public:
    /// Starts the archive beside its path; only a `close` that gives true puts it in place of any file of that name.
    /// When that fails, as it does for an empty path, `write` and `close` give false.
    explicit ArchiveWriter(WispenString<wchar_t> const& path);
    ArchiveWriter(WispenString<wchar_t> const& folder, WispenString<wchar_t> const& name);

    /// Finishes the archive. Call `close` first to learn the result.
    ~ArchiveWriter();

    ArchiveWriter(ArchiveWriter const&) = delete;
    ArchiveWriter& operator=(ArchiveWriter const&) = delete;

    /// Finishes the archive in hand and starts another, as the constructor does.
    void init(WispenString<wchar_t> const& path);

    /// Adds the bytes that the file holds now, under its name's own bytes. A file that can't be opened is SKIPPED,
    /// and that gives true. So is anything but a regular file or a folder, such as a pipe or a device, which is never
    /// opened; the log names it.
    [[nodiscard]] bool write(WispenString<wchar_t> const& path);

    /// Adds the files in order, up to the first that fails.
    [[nodiscard]] bool write(std::vector<WispenString<wchar_t>> const& paths);

    /// Finishes the archive. True when it is complete and no `write` failed. Later calls give the same answer.
    bool close();

    /// The paths of the files that went in whole, in order. They are safe only once `close` has given true.
    [[nodiscard]] std::vector<WispenString<wchar_t>> const& packedFiles() const { return packedFiles_; }

private:
    std::unique_ptr<FileReplacement> replacement_;
    Qv::Ptr<iFile> output_;          // Null once a write to it has failed.
    detail::ArchiveHandle archive_;  // Null unless open.
    bool intact_ = false;
    std::vector<WispenString<wchar_t>> packedFiles_;
};

}  // namespace QvDataCompression
