#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/UUID.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileProvider.h"
#include "ruv/platform/os/linux/CompletionPort.h"
#include "ruv/platform/os/linux/DiskDrives.h"
#include "ruv/platform/os/linux/DiskFile.h"
#include "ruv/platform/os/linux/FileStatus.h"
#include "ruv/platform/os/linux/FileTransfer.h"
#include "ruv/platform/os/linux/FolderListing.h"
#include "ruv/platform/os/linux/SharedLibrary.h"
#include "ruv/platform/os/linux/TempFolder.h"
#include "ruv/platform/os/linux/UserFolders.h"

#include <cstdio>
#include <map>

#include <unistd.h>

namespace Qv::Platform {
namespace {

using Path = WispenString<wchar_t>;

constexpr wchar_t kSeparator = L'/';

bool isVirtual(Path const& path)
{
    return path.startsWith(iFileProvider::kVirtualPrefix);
}

/// For a virtual name the empty path, on which every operation fails.
std::string onDisk(Path const& path)
{
    return isVirtual(path) ? std::string() : toNativePath(path);
}

/// Without the separators at the end, which would make the kernel follow a link.
std::string entryOnDisk(Path const& path)
{
    std::string entry = onDisk(path);
    while (entry.size() > 1 && entry.ends_with('/'))
        entry.pop_back();
    return entry;
}

/// The registered providers. None of them is called or released under the lock, so they may use the file manager.
class ProviderTable {
public:
    void add(Ptr<iFileProvider> provider)
    {
        Path const prefix = Path(iFileProvider::kVirtualPrefix) + provider->getID() + L' ';
        ScopedLock const held(lock_);
        byPrefix_[prefix].swap(provider);
    }

    /// An id may hold blanks, so several can fit a name. The longest wins.
    Ptr<iFileProvider> find(Path const& name)
    {
        if (!isVirtual(name))
            return nullptr;
        ScopedLock const held(lock_);
        for (auto const& [prefix, provider] : byPrefix_) {
            if (name.startsWith(prefix.view()))
                return provider;
        }
        return nullptr;
    }

private:
    CriticalSection lock_;
    std::map<Path, Ptr<iFileProvider>, std::greater<>> byPrefix_;
};

/// A provider only says yes or no, so a cancellation is told from a failure by watching the callback.
iFileManager::eCopyResult copyThrough(iFileProvider const& provider, Path const& source, Path const& target,
                                      bool keepExisting, iFileManager::ProgressCallback const& progress)
{
    bool cancelled = false;
    iFileManager::ProgressCallback watched;
    if (progress) {
        watched = [&](std::uint64_t copied, std::uint64_t inAll) {
            cancelled = cancelled || !progress(copied, inAll);
            return !cancelled;
        };
    }
    if (provider.copyFile(source, target, keepExisting, watched))
        return iFileManager::eCopyResult::success;
    return cancelled ? iFileManager::eCopyResult::cancelled : iFileManager::eCopyResult::cannotWrite;
}

class FileManager final : public iFileManager {
public:
    Ptr<iFile> openFile(Path const& path, unsigned int access, iFile::eOpenBehaviour behaviour, iFile::eShareMode share,
                        unsigned int flags) override
    {
        if (auto const provider = providers_.find(path))
            return provider->openFile(path, access, behaviour, share, flags);
        return isVirtual(path) ? nullptr : DiskFile::open(path, access, behaviour);
    }

    [[nodiscard]] eCopyResult copyFile(Path const& source, Path const& target, bool keepExisting,
                                       ProgressCallback progress) override
    {
        if (auto const provider = providers_.find(isVirtual(source) ? source : target))
            return source == target ? eCopyResult::sameFile
                                    : copyThrough(*provider, source, target, keepExisting, progress);
        return copyOnDisk(onDisk(source), onDisk(target), keepExisting, progress);
    }

    [[nodiscard]] bool moveFile(Path const& source, Path const& target, bool replace) override
    {
        return moveOnDisk(onDisk(source), onDisk(target), replace);
    }

    [[nodiscard]] bool deleteFile(Path const& path) override
    {
        if (auto const provider = providers_.find(path))
            return provider->deleteFile(path);
        // A path that ends with the separator asks for a folder, and must not cost a file of that name.
        if (path.endsWith(L"/") && getFileAttributes(path) & fileAttribute)
            return false;
        return std::remove(entryOnDisk(path).c_str()) == 0;
    }

    [[nodiscard]] bool setFileTime(Path const& path, iFile::eTimeType type) override
    {
        return setTimeToNow(onDisk(path), type);
    }

    [[nodiscard]] bool setWritable(Path const& path, bool writable) override
    {
        constexpr mode_t kAllWriters = S_IWUSR | S_IWGRP | S_IWOTH;
        std::string const file = onDisk(path);
        auto const status = FileStatus::ofPath(file);
        if (!status)
            return false;
        mode_t const wanted = writable ? status->permissions() | S_IWUSR : status->permissions() & ~kAllWriters;
        return wanted == status->permissions() || ::chmod(file.c_str(), wanted) == 0;
    }

    bool fileExists(Path const& path) override
    {
        if (auto const provider = providers_.find(path))
            return provider->fileExists(path);
        return FileStatus::ofPath(onDisk(path)).has_value();
    }

    std::uint64_t getFileSize(Path const& path) override
    {
        if (auto const provider = providers_.find(path))
            return provider->getFileSize(path);
        auto const status = FileStatus::ofPath(onDisk(path));
        return status ? status->size() : 0;
    }

    std::uint32_t getFileAttributes(Path const& path) override
    {
        if (auto const provider = providers_.find(path))
            return provider->fileExists(path) ? provider->getFileAttributes(path) : 0;
        return attributesOf(entryOnDisk(path));
    }

    Path getRealPath(Path const& path) override
    {
        return isVirtual(path) ? path : fromNativePath(realPathOf(onDisk(path)));
    }

    [[nodiscard]] bool createDirectory(Path const& path) override
    {
        if (auto const provider = providers_.find(path))
            return provider->createDirectory(path);
        return ::mkdir(onDisk(path).c_str(), ACCESSPERMS) == 0;
    }

    void getDirectoryContents(Path const& folderAndPattern, std::vector<DirectoryItem>& items, bool wantFiles,
                              bool wantFolders) override
    {
        if (auto const provider = providers_.find(folderAndPattern))
            provider->getDirectoryContents(folderAndPattern, items, wantFiles, wantFolders);
        else if (!isVirtual(folderAndPattern))
            listFolder(folderAndPattern, items, wantFiles, wantFolders);
    }

    bool isFolderWritable(Path const& folder) override
    {
        std::string const path = onDisk(folder);
        auto const status = FileStatus::ofPath(path);
        return status && status->isFolder() && ::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
    }

    Path makeTempFileName(Path const& prefix) override
    {
        std::string const folder = privateTempFolder();
        if (folder.empty())
            return {};
        wchar_t unique[UUID::kTextLength + 1];
        UUID::generate().asWString(unique);
        return fromNativePath(folder) + prefix.substr(prefix.rfind(kSeparator) + 1) + unique;
    }

    Ptr<iDiskDrive> getDiskDrive(Path const& path) override { return driveHolding(onDisk(path)); }

    unsigned int getNumDrives(iDiskDrive::eType type) override
    {
        return static_cast<unsigned int>(mountedDrives(type).size());
    }

    void getDrives(iDiskDrive::eType type, std::vector<Ptr<iDiskDrive>>& drives) override
    {
        auto const mounted = mountedDrives(type);
        drives.insert(drives.end(), mounted.begin(), mounted.end());
    }

    void getServers(std::vector<Server>& servers) override { servers.clear(); }

    Ptr<iLibrary> loadLibrary(Path const& path) override { return loadSharedLibrary(onDisk(path)); }

    Ptr<iCompletionPort> createCompletionPort() override { return makePtr<CompletionPort>(); }

    void registerFileProvider(Ptr<iFileProvider> provider) override
    {
        if (provider)
            providers_.add(std::move(provider));
    }

    Path getConfigLocation() override { return ensureFolder(applicationFolder(eBaseFolder::config)); }
    Path getProductName() override { return Application::instance().productName(); }
    Path getCrashReportPrefix() override { return getProductName(); }
    wchar_t getSeparator() override { return kSeparator; }

private:
    ProviderTable providers_;
};

}  // namespace

iFileManager& nativeFileManager()
{
    static NoDestructor<FileManager> manager;
    return *manager;
}

}  // namespace Qv::Platform
