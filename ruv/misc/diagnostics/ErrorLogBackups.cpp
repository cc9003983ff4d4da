#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/misc/diagnostics/ErrorLog.h"
#include "ruv/misc/files/ArchiveWriter.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/files/FolderFunctions.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iShell.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

using Qv::Application;

namespace {

using Path = WispenString<wchar_t>;

constexpr int kNewestBackup = 0;
constexpr int kOldestBackup = 30;
constexpr wchar_t kArchiveExtension[] = L"zip";
constexpr wchar_t kUnfinishedArchive[] = L"LogsBackup.unfinished";
constexpr std::uint64_t kLargestPackedLog = 64 * 1024 * 1024;

Path backupPath(int number, Path const& extension)
{
    return ErrorLog::getBackupFolder() + L"LogsBackup." + (number < 10 ? L"0" : L"") + Qv::WStringFromInteger(number) +
           L'.' + extension;
}

std::vector<Path> filesIn(Path const& folder, Path const& pattern)
{
    StdVector<Path> paths;
    getDirectoryContents(folder, pattern, paths, kListNoFolders);
    return {paths.begin(), paths.end()};
}

/// Gives the files that the finished archive holds: none after a failure.
std::vector<Path> pack(std::vector<Path> const& files, Path const& archivePath)
{
    QvDataCompression::ArchiveWriter archive(archivePath);
    if (!archive.write(files) || !archive.close())
        return {};
    return archive.packedFiles();
}

/// The packed files that an unpacker gets back under their own names: the archive holds each name as its bytes, and
/// two files under one name would leave one of them.
std::vector<Path> heldUnderOwnNames(std::vector<Path> const& packed)
{
    std::map<std::string, int> uses;
    for (Path const& file : packed)
        ++uses[toNativePath(stripPath(file))];
    std::vector<Path> held;
    std::ranges::copy_if(packed, std::back_inserter(held), [&uses](Path const& file) {
        std::string const name = toNativePath(stripPath(file));
        return !name.empty() && uses[name] == 1;
    });
    return held;
}

bool isFile(Path const& path)
{
    return (OS().files().getFileAttributes(path) & iFileManager::fileAttribute) != 0;
}

void reportFailure()
{
    std::printf("%s\n", resourceStr(QvResult::failure).c_str());
}

bool makeNewestBackup(Path const& archivePath)
{
    ErrorLog::rotateBackups(kArchiveExtension);

    // There is nothing to replace, but only a replacing move promises that the file outlasts a power failure.
    Path const newest = backupPath(kNewestBackup, kArchiveExtension);
    return !fileExists(newest) && OS().files().moveFile(archivePath, newest, true);
}

}  // namespace

Path ErrorLog::getBackupFolder()
{
    return Application::instance().getLogsDir() + L"Backup" + OS().files().getSeparator();
}

int ErrorLog::backup()
{
    return makeBackup().result;
}

ErrorLog::BackupOutcome ErrorLog::makeBackup()
{
    if (fileSize(getFilePath()) > kLargestPackedLog)
        deleteFile(getFilePath());
    getPlatformCrashLogs();

    auto const logs = filesIn(Application::instance().getLogsDir(), kAnyFileName);
    if (logs.empty()) {
        // So also when the folder can't be listed: the logs that it holds then stay unpacked, and must not be replaced.
        bool const noLogs = !isFile(getFilePath()) && !isFile(getStdErrPath());
        if (!noLogs)
            reportFailure();
        return {.result = noLogs ? kNothingAmiss : kBackupFailed, .allPacked = noLogs};
    }

    Path const archivePath = getBackupFolder() + kUnfinishedArchive;
    auto const packed = pack(logs, archivePath);
    if (packed.empty() || !makeNewestBackup(archivePath)) {
        deleteFile(archivePath);
        reportFailure();
        return {.result = kBackupFailed, .allPacked = false};
    }

    auto const held = heldUnderOwnNames(packed);
    for (Path const& log : held)
        deleteFile(log);
    return {.result = Application::instance().previousRunEndedCorrectly() ? kNothingAmiss : kBackedUpAfterCrash,
            .allPacked = held.size() == logs.size()};
}

void ErrorLog::rotateBackups(Path const& extension)
{
    iFileManager& files = OS().files();
    Path const oldest = backupPath(kOldestBackup, extension);
    // Each step may fail alone: a file that stays holds back the move of the one below it, which then stays too.
    std::ignore = files.setWritable(oldest, true);
    std::ignore = files.deleteFile(oldest);

    for (int number = kOldestBackup - 1; number >= kNewestBackup; --number) {
        Path const source = backupPath(number, extension);
        std::ignore = files.setWritable(source, true);
        std::ignore = files.moveFile(source, backupPath(number + 1, extension), false);
    }
}

void ErrorLog::getPlatformCrashLogs()
{
    Path const crashFolder =
        OS().shell().getFolderLocation(iShell::eFolderLocation::localState) + L"/Library/Logs/DiagnosticReports/";
    Path const prefix = OS().files().getCrashReportPrefix();
    Path const logsFolder = Application::instance().getLogsDir();

    for (wchar_t const* ending : {L"-*.ips", L"-*.crash"}) {
        // A report that can't be moved stays where the platform put it.
        for (Path const& report : filesIn(crashFolder, prefix + ending))
            std::ignore = OS().files().moveFile(report, joinPaths(logsFolder, stripPath(report)), true);
    }
}
