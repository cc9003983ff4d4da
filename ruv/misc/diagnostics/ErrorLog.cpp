/*
 * Carries the log through a run. `init` packs the old files away, points standard output and
 * standard error at the new ones and has the system described there; `shutdown` writes the last
 * line and closes the streams. The backup has to come before the redirection, which would empty
 * the files that it reads, and what it leaves unpacked decides whether the new run appends.
 */
#include "ruv/misc/diagnostics/ErrorLog.h"

#include "ruv/misc/config/ConfigLookups.h"
#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/diagnostics/detail/StandardStreams.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/tasks/CalendarTime.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iShell.h"

#include <cstdio>
#include <tuple>

using Qv::Application;

namespace {

constexpr ResId kCannotWriteLogsText{13114};
constexpr ResId kCheckPermissionsText{11265};

void tellUserOfUnusableFolders()
{
    auto const problem =
        makeProductSpecific(kCannotWriteLogsText).substitute(L"$FOLDER$", Application::instance().getLogsDir());
    OS().shell().messageBox(OS().files().getProductName(), problem + L"\n\n" + resourceStrW(kCheckPermissionsText),
                            iShell::eButtons::ok, iShell::eIcon::error);
}

void startLogFile(std::FILE* stream, WispenString<wchar_t> const& path, bool append)
{
    // The redirection empties a file that couldn't be deleted; deleting it first gives a fresh file its own mode.
    if (!append)
        std::ignore = OS().files().deleteFile(path);
    Qv::detail::redirectStream(stream, path, append);
}

/// A line that differs from the last makes each family of log lines report the repeats that it is still counting.
void reportOpenRepeats()
{
    LogBoth("\n");
    Log("\n");
    Log(L"\n");
}

}  // namespace

int ErrorLog::init(WispenString<char> const& first, WispenString<char> const& second)
{
    // At 0 the folders and the old logs aren't touched here, but the system report still goes
    // wherever standard output leads.
    int const result = config_int("use_console_log", 1) != 0 ? startLogFiles() : kNothingAmiss;
    logSystemInfo(first, second);
    if (!Application::instance().previousRunEndedCorrectly())
        Log("Previous run exited incorrectly\n");
    Shutdown::addCallback(shutdown, kShutdownOrder);
    return result;
}

int ErrorLog::startLogFiles()
{
    auto const folder = Application::instance().getLogsDir();
    // A folder that exists may still refuse new files, so this is tested apart from making it.
    if (!checkCreateLogFolders() || !OS().files().isFolderWritable(folder)) {
        tellUserOfUnusableFolders();
        return kNothingAmiss;
    }

    BackupOutcome const outcome = makeBackup();
    // One log left unpacked makes both files append, since emptying them could destroy its only
    // copy.
    bool const append = config_int("append_console_log", 0) != 0 || !outcome.allPacked;
    // Comes before the streams are redirected, while there is still a console to remember for
    // `shutdown`.
    Qv::detail::rememberConsole();
    startLogFile(stdout, getFilePath(), append);
    startLogFile(stderr, getStdErrPath(), append);
    return outcome.result;
}

void ErrorLog::shutdown(Shutdown::eExitType type)
{
    // Goes first, so that the open counts land in the file, ahead of the exit line.
    reportOpenRepeats();
    if (type == Shutdown::eExitType::normal)
        std::printf("\n<<<< Exiting at : %s\n", localTimeText(std::time(nullptr)).data());
    else
        Qv::detail::returnToConsole();
    std::fflush(stdout);
    fcloseall();
}

WispenString<wchar_t> ErrorLog::getFilePath()
{
    return Application::instance().getLogsDir() + L"error.log";
}

WispenString<wchar_t> ErrorLog::getStdErrPath()
{
    return Application::instance().getLogsDir() + L"StdErr.log";
}

bool ErrorLog::checkCreateLogFolders()
{
    auto const logsFolder = Application::instance().getLogsDir();
    bool const haveLogsFolder = fileExists(logsFolder) || OS().files().createDirectory(logsFolder);
    auto const backupFolder = getBackupFolder();
    // A backup folder that had to be made answers for both, as it lies inside the logs folder.
    return fileExists(backupFolder) ? haveLogsFolder : OS().files().createDirectory(backupFolder);
}
