#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Shutdown.h"

/// The record of one run: standard output in "error.log" and standard error in "StdErr.log", both in the application's
/// logs folder, and the runs before it as zip archives in that folder's "Backup".
///
///     if (ErrorLog::init("2.1", "64-bit") == ErrorLog::kBackedUpAfterCrash)
///         offerToSend(ErrorLog::getBackupFolder());
///
/// Start it on one thread, before others log. The functions that only give a path or a text suit any thread.
class ErrorLog {
public:
    // The results of `init` and `backup`.
    static constexpr int kNothingAmiss = 0;
    static constexpr int kBackupFailed = 1;
    static constexpr int kBackedUpAfterCrash = 2;  ///< The application says that the previous run ended incorrectly.

    /// After every other callback of the library.
    static constexpr int kShutdownOrder = 100000;

    ErrorLog() = delete;

    /// Backs up the previous run's logs, redirects both streams, calls `logSystemInfo` and registers `shutdown`. Gives
    /// the result of `backup`, or `kNothingAmiss` when none was tried.
    ///
    /// The streams stay as they are when the setting "use_console_log" is 0, and when the folders can't be used, which
    /// the user is told in a message box. So does a stream whose file can't be opened. The files start empty, unless
    /// "append_console_log" is on or the backup left something unpacked.
    static int init(WispenString<char> const& first, WispenString<char> const& second);

    /// Ends the log and closes every stdio stream. After a normal exit its last line says when; after any other,
    /// standard output goes back to where it went before `init`.
    static void shutdown(Shutdown::eExitType type);

    /// The path of "error.log".
    [[nodiscard]] static WispenString<wchar_t> getFilePath();

    /// Makes the logs folder and the backup folder, where they are missing.
    static bool checkCreateLogFolders();

    /// Prints the start time, the version banner and a description of the machine to standard output.
    static void logSystemInfo(WispenString<char> const& first, WispenString<char> const& second);

    /// "Product first (second, build Qv : 123 dated Jan  2 2026)".
    [[nodiscard]] static WispenString<char> getVersionBanner(WispenString<char> const& first,
                                                             WispenString<char> const& second);

    /// "1920x1080 primary, 2560x1440(x2)(1920,0)". A scale is cut to a whole number, so 1.5 shows as "(x1)".
    [[nodiscard]] static WispenString<char> getMonitorInfo();

    /// Ends in the separator.
    [[nodiscard]] static WispenString<wchar_t> getBackupFolder();

    /// Packs every file of the logs folder, and the platform's crash reports, into "LogsBackup.00.zip", and deletes
    /// those that went in under their own names, which are stored as their bytes. One that can't be read stays, as
    /// does a pipe or a device. An "error.log" above 64 MiB is deleted unpacked.
    ///
    /// The older backups are rotated only once the new one is whole. When it fails, not one file can be read, or the
    /// logs folder can't be listed while its logs are there, the logs stay, a line on standard output says so, and the
    /// result is `kBackupFailed`.
    static int backup();

    /// Moves each "LogsBackup.NN.<extension>" one number up, and deletes number 30. A file that can't be moved stays,
    /// and holds back those that would replace it.
    static void rotateBackups(WispenString<wchar_t> const& extension);

    /// Moves the platform's crash reports about this application into the logs folder.
    static void getPlatformCrashLogs();

private:
    struct BackupOutcome {
        int result;
        bool allPacked;
    };

    static BackupOutcome makeBackup();
    static int startLogFiles();
    static WispenString<wchar_t> getStdErrPath();
};
