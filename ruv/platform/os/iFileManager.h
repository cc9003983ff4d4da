#pragma once

#include "ruv/platform/os/iCompletionPort.h"
#include "ruv/platform/os/iDiskDrive.h"
#include "ruv/platform/os/iFile.h"
#include "ruv/platform/os/iLibrary.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class iFileProvider;

/// The library's way to files, folders and drives. Any thread may call it.
///
///     auto file = OS().files().openFile(path, iFile::readAccess, iFile::eOpenBehaviour::openExisting,
///                                       iFile::eShareMode::read, iFile::kNoFlags);
///
/// Paths are wide; NativePath.h says how they map to names on disk. Links are followed unless an
/// operation says otherwise. A name that begins with "Virtual:" never reaches the disk: it goes to
/// the iFileProvider that it names, and the operation fails when there is none, or when providers
/// have no such operation.
class iFileManager {
public:
    /// Bits of an attribute word.
    enum eAttribute : std::uint32_t {
        fileAttribute = 1,
        folderAttribute = 2,
        hiddenAttribute = 4,  ///< The name begins with a dot.
        linkAttribute = 8,    ///< The rest describes the link's target; a broken link is an empty file.
    };

    /// One entry of a folder.
    struct DirectoryItem {
        WispenString<wchar_t> name;
        std::uint32_t attributes = 0;  ///< A mask of eAttribute.
        std::uint64_t size = 0;        ///< 0 for a folder.
        std::uint64_t time = 0;        ///< Of the last modification, as iFile counts time.
        std::uint64_t creationTime = 0;
    };

    /// A machine on the network that offers folders.
    struct Server {
        WispenString<wchar_t> name;
        std::vector<std::pair<WispenString<wchar_t>, WispenString<wchar_t>>> shares;
    };

    enum class eCopyResult : int {
        success = 0,
        cannotRead = 1,
        cannotWrite = 2,
        sameFile = 3,
        cancelled = 4,
    };

    /// Told how far a copy has come; gives false to cancel it. May be empty.
    using ProgressCallback = std::function<bool(std::uint64_t bytesCopied, std::uint64_t bytesInAll)>;

    virtual ~iFileManager() = default;

    /// Null on failure, and for a folder. `access` is a mask of iFile::eAccess.
    [[nodiscard]] virtual Qv::Ptr<iFile> openFile(WispenString<wchar_t> const& path, unsigned int access,
                                                  iFile::eOpenBehaviour behaviour, iFile::eShareMode share,
                                                  unsigned int flags) = 0;

    /// Copies a file with its permissions and modification time. With `keepExisting`, a target that
    /// exists is left alone, which is a success. A copy that fails or is cancelled leaves the target
    /// as it was.
    [[nodiscard]] virtual eCopyResult copyFile(WispenString<wchar_t> const& source, WispenString<wchar_t> const& target,
                                               bool keepExisting, ProgressCallback progress) = 0;

    /// Renames a file or folder; a file can also move to another volume. Without `replace`, a target
    /// that exists is refused. With it, the target is the whole old or the whole new file at every
    /// moment, even if the power fails. After a failure both files are as they were.
    [[nodiscard]] virtual bool moveFile(WispenString<wchar_t> const& source, WispenString<wchar_t> const& target,
                                        bool replace) = 0;

    /// Deletes a file, an empty folder, or a link (never its target, even if the path ends with the
    /// separator).
    [[nodiscard]] virtual bool deleteFile(WispenString<wchar_t> const& path) = 0;

    /// Sets that time to now.
    [[nodiscard]] virtual bool setFileTime(WispenString<wchar_t> const& path, iFile::eTimeType type) = 0;

    /// Gives the owner permission to write, or takes it from everyone.
    [[nodiscard]] virtual bool setWritable(WispenString<wchar_t> const& path, bool writable) = 0;

    /// True for files and folders.
    [[nodiscard]] virtual bool fileExists(WispenString<wchar_t> const& path) = 0;

    /// 0 for a folder or a missing file.
    [[nodiscard]] virtual std::uint64_t getFileSize(WispenString<wchar_t> const& path) = 0;

    /// The mask of eAttribute that a listing would give; 0 when there is no such entry. Separators at
    /// the end are ignored, so "link/" is still a link.
    [[nodiscard]] virtual std::uint32_t getFileAttributes(WispenString<wchar_t> const& path) = 0;

    /// The absolute path without links, ".", ".." or a trailing separator, so that two names for one
    /// folder give the same text. Empty when nothing is there. A virtual name stays as it is.
    [[nodiscard]] virtual WispenString<wchar_t> getRealPath(WispenString<wchar_t> const& path) = 0;

    /// Makes one level. False when the name is taken, even by a folder.
    [[nodiscard]] virtual bool createDirectory(WispenString<wchar_t> const& path) = 0;

    /// Appends the entries that match the text after the last separator, sorted by code point, with
    /// bare names and never "." or "..". Only '*' and '?' are special and letter case counts; a
    /// final ".*" also matches a name without a dot, so "*.*" matches everything. A folder that
    /// cannot be read adds nothing.
    virtual void getDirectoryContents(WispenString<wchar_t> const& folderAndPattern, std::vector<DirectoryItem>& items,
                                      bool wantFiles, bool wantFolders) = 0;

    /// Whether this process can create files in that folder.
    [[nodiscard]] virtual bool isFolderWritable(WispenString<wchar_t> const& folder) = 0;

    /// A fresh path in a folder private to the user; no file is made. The name begins with `prefix`,
    /// less any folders in it. Empty when there is no such folder.
    [[nodiscard]] virtual WispenString<wchar_t> makeTempFileName(WispenString<wchar_t> const& prefix) = 0;

    /// The volume that holds the path, or would hold it if it existed. Null for an empty path.
    [[nodiscard]] virtual Qv::Ptr<iDiskDrive> getDiskDrive(WispenString<wchar_t> const& path) = 0;

    [[nodiscard]] virtual unsigned int getNumDrives(iDiskDrive::eType type) = 0;

    /// Appends the drives of that type.
    virtual void getDrives(iDiskDrive::eType type, std::vector<Qv::Ptr<iDiskDrive>>& drives) = 0;

    /// Replaces the contents of `servers`. There are none on Linux, where shares are network drives.
    virtual void getServers(std::vector<Server>& servers) = 0;

    /// Null on failure, and for an empty path.
    [[nodiscard]] virtual Qv::Ptr<iLibrary> loadLibrary(WispenString<wchar_t> const& path) = 0;

    [[nodiscard]] virtual Qv::Ptr<iCompletionPort> createCompletionPort() = 0;

    /// Keeps the provider for good, in place of any earlier one with the same id.
    virtual void registerFileProvider(Qv::Ptr<iFileProvider> provider) = 0;

    /// The configuration folder, ending with the separator; made when it is asked for.
    [[nodiscard]] virtual WispenString<wchar_t> getConfigLocation() = 0;

    /// The same name that Qv::Application gives.
    [[nodiscard]] virtual WispenString<wchar_t> getProductName() = 0;

    /// How the names of the platform's crash reports about this application begin.
    [[nodiscard]] virtual WispenString<wchar_t> getCrashReportPrefix() = 0;

    [[nodiscard]] virtual wchar_t getSeparator() = 0;
};
