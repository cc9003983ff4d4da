#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iFileManager.h"

#include <cstdint>
#include <string_view>
#include <vector>

/// A source of files other than the disk.
///
/// Once it is registered (iFileManager::registerFileProvider), the file manager hands it every name
/// of the form "Virtual:<id> <name>", whole, on whichever thread asked. The default answers are built
/// on the other operations, so overriding one changes those that follow from it.
class RUV_EXPORT iFileProvider : public virtual iObject {
public:
    static constexpr std::wstring_view kVirtualPrefix = L"Virtual:";

    /// Null on failure.
    [[nodiscard]] virtual Qv::Ptr<iFile> openFile(WispenString<wchar_t> const& name, unsigned int access,
                                                  iFile::eOpenBehaviour behaviour, iFile::eShareMode share,
                                                  unsigned int flags) const = 0;

    [[nodiscard]] virtual bool fileExists(WispenString<wchar_t> const& name) const = 0;

    /// By default the size of what openFile() gives; 0 when it gives nothing.
    [[nodiscard]] virtual std::uint64_t getFileSize(WispenString<wchar_t> const& name) const;

    /// By default those of getInfo().
    [[nodiscard]] virtual std::uint32_t getFileAttributes(WispenString<wchar_t> const& name) const;

    /// By default a plain file of that name and of getFileSize() bytes, without times.
    [[nodiscard]] virtual iFileManager::DirectoryItem getInfo(WispenString<wchar_t> const& name) const;

    /// Asked when the source is this provider's, or when the target is and the source is on disk.
    virtual bool copyFile(WispenString<wchar_t> const& source, WispenString<wchar_t> const& target, bool keepExisting,
                          iFileManager::ProgressCallback progress) const = 0;

    /// Fails by default.
    virtual bool deleteFile(WispenString<wchar_t> const& name) const;

    /// Empty by default.
    [[nodiscard]] virtual WispenString<wchar_t> getID() const;

    /// The name under which the file manager finds this provider's file `name`.
    [[nodiscard]] virtual WispenString<wchar_t> makeVirtualFileName(WispenString<wchar_t> const& name) const;

    [[nodiscard]] virtual WispenString<wchar_t> getRealFilename(WispenString<wchar_t> const& name) const = 0;

    /// Whether the contents arrive while they are being read.
    [[nodiscard]] virtual bool isStreamingFile(WispenString<wchar_t> const& name) const = 0;

    /// Fails by default.
    virtual bool createDirectory(WispenString<wchar_t> const& name) const;

    /// Adds nothing by default.
    virtual void getDirectoryContents(WispenString<wchar_t> const& folderAndPattern,
                                      std::vector<iFileManager::DirectoryItem>& items, bool wantFiles,
                                      bool wantFolders) const;

    [[nodiscard]] virtual WispenString<wchar_t> getMountedFilename(WispenString<wchar_t> const& name) const = 0;

    [[nodiscard]] virtual WispenString<wchar_t> getDisplayFilename(WispenString<wchar_t> const& name) const = 0;
};
