#pragma once

#include "tests/support/ForwardingFiles.h"

#include <memory>
#include <optional>

namespace support {

/// The operations that can be made to fail.
enum class FileOperation {
    open,
    read,
    write,
    seek,
    truncate,
    close,
    setTime,
    copy,
    move,
    remove,
    setWritable,
    createFolder,
    list,
    checkFolder
};

class FaultPlan;

/// The real file service with faults on demand, in place for as long as it lives. Thread-safe.
///
///     support::FailingFiles files;
///     files.failAll(support::FileOperation::write);
///     EXPECT_FALSE(save());
///
///     for (unsigned n = 1;; ++n) {    // Every fault that the operation can meet, one at a time.
///         files.failNth(n);
///         bool const saved = save();
///         if (files.failures() == 0)
///             break;
///         EXPECT_FALSE(saved);
///     }
///
/// An operation that fails does nothing, except that a write stores the first half of its bytes, as on a full disk,
/// and a close still closes.
/// Only files opened through this service fail; they may outlive it, and then fail no more. They can't be attached to
/// a completion port.
class FailingFiles : public ForwardingFiles {
public:
    FailingFiles();
    ~FailingFiles() override;

    // Each of these four replaces the faults asked for earlier, and starts the counts afresh.

    /// Fails the nth operation from now, counted from 1 among those of `kind`, or among all.
    void failNth(unsigned n, std::optional<FileOperation> kind = {});
    void failAll(FileOperation kind);

    /// Two faults at once: the nth operation of any kind, and every one of kind `always`.
    void failNthAndAll(unsigned n, FileOperation always);
    void failNone();

    /// How many operations of that kind were tried.
    unsigned count(FileOperation kind) const;

    /// How many operations were made to fail.
    unsigned failures() const;

    Qv::Ptr<iFile> openFile(Path const& path, unsigned int access, iFile::eOpenBehaviour behaviour,
                            iFile::eShareMode share, unsigned int flags) override;
    [[nodiscard]] eCopyResult copyFile(Path const& source, Path const& target, bool keepExisting,
                                       ProgressCallback progress) override;
    [[nodiscard]] bool moveFile(Path const& source, Path const& target, bool replace) override;
    [[nodiscard]] bool deleteFile(Path const& path) override;
    [[nodiscard]] bool setFileTime(Path const& path, iFile::eTimeType type) override;
    [[nodiscard]] bool setWritable(Path const& path, bool writable) override;
    [[nodiscard]] bool createDirectory(Path const& path) override;
    void getDirectoryContents(Path const& pattern, std::vector<DirectoryItem>& items, bool files,
                              bool folders) override;
    bool isFolderWritable(Path const& folder) override;

private:
    std::shared_ptr<FaultPlan> const plan_;
};

}  // namespace support
