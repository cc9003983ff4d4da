/*
 * Binds to the file service that is in place when it is made, then installs itself over it, so
 * that calls made through `OS().files()` arrive here first. Each method hands its arguments to the
 * earlier service and gives back that service's answer unchanged. A subclass that overrides a
 * method can call the version here to have the real work done. Objects may be nested: the newer
 * one forwards to the older, and so must go before it.
 */
#pragma once

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileProvider.h"

namespace support {

/// Takes the file service's place for as long as it lives, and passes every call on. Derive from it to change a few
/// answers.
class ForwardingFiles : public iFileManager {
public:
    using Path = WispenString<wchar_t>;

    Qv::Ptr<iFile> openFile(Path const& path, unsigned int access, iFile::eOpenBehaviour behaviour,
                            iFile::eShareMode share, unsigned int flags) override
    {
        return next_.openFile(path, access, behaviour, share, flags);
    }
    [[nodiscard]] eCopyResult copyFile(Path const& source, Path const& target, bool keepExisting,
                                       ProgressCallback progress) override
    {
        // The callback came by value, so it is moved on to spare a copy.
        return next_.copyFile(source, target, keepExisting, std::move(progress));
    }
    [[nodiscard]] bool moveFile(Path const& source, Path const& target, bool replace) override
    {
        return next_.moveFile(source, target, replace);
    }
    [[nodiscard]] bool deleteFile(Path const& path) override { return next_.deleteFile(path); }
    [[nodiscard]] bool setFileTime(Path const& path, iFile::eTimeType type) override
    {
        return next_.setFileTime(path, type);
    }
    [[nodiscard]] bool setWritable(Path const& path, bool writable) override
    {
        return next_.setWritable(path, writable);
    }
    bool fileExists(Path const& path) override { return next_.fileExists(path); }
    std::uint64_t getFileSize(Path const& path) override { return next_.getFileSize(path); }
    std::uint32_t getFileAttributes(Path const& path) override { return next_.getFileAttributes(path); }
    Path getRealPath(Path const& path) override { return next_.getRealPath(path); }
    [[nodiscard]] bool createDirectory(Path const& path) override { return next_.createDirectory(path); }
    void getDirectoryContents(Path const& pattern, std::vector<DirectoryItem>& items, bool files, bool folders) override
    {
        next_.getDirectoryContents(pattern, items, files, folders);
    }
    bool isFolderWritable(Path const& folder) override { return next_.isFolderWritable(folder); }
    Path makeTempFileName(Path const& prefix) override { return next_.makeTempFileName(prefix); }
    Qv::Ptr<iDiskDrive> getDiskDrive(Path const& path) override { return next_.getDiskDrive(path); }
    unsigned int getNumDrives(iDiskDrive::eType type) override { return next_.getNumDrives(type); }
    void getDrives(iDiskDrive::eType type, std::vector<Qv::Ptr<iDiskDrive>>& drives) override
    {
        next_.getDrives(type, drives);
    }
    void getServers(std::vector<Server>& servers) override { next_.getServers(servers); }
    Qv::Ptr<iLibrary> loadLibrary(Path const& path) override { return next_.loadLibrary(path); }
    Qv::Ptr<iCompletionPort> createCompletionPort() override { return next_.createCompletionPort(); }
    void registerFileProvider(Qv::Ptr<iFileProvider> provider) override
    {
        next_.registerFileProvider(std::move(provider));
    }
    Path getConfigLocation() override { return next_.getConfigLocation(); }
    Path getProductName() override { return next_.getProductName(); }
    Path getCrashReportPrefix() override { return next_.getCrashReportPrefix(); }
    wchar_t getSeparator() override { return next_.getSeparator(); }

private:
    // Must stay above `installed_`. Members are initialised in the order of their declaration, so
    // this still finds the service that was there before; the other way round it would refer to
    // this object, and each call would recurse without end.
    iFileManager& next_ = OS().files();
    // Last, so that it is the first to go. It takes effect before a subclass's own members are
    // made and ends after they are gone, so nothing may use the file service while such an object
    // is being made or destroyed.
    ScopedService<iFileManager, Qv::Platform::nativeFileManager> const installed_{OS().files, *this};
};

}  // namespace support
