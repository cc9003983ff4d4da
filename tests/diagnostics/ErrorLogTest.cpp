/*
 * Runs whole application lifetimes in death-test children and checks what they leave in the logs
 * folder and its zipped backups. A child prepares its files, calls `ErrorLog::init`, logs, runs
 * the shutdown callbacks and exits; the parent then reads the same files. Other tests call
 * `ErrorLog::backup` in their own process, and a fake machine feeds the system report. Runs within
 * a test build on each other's files, so their order matters. Several faults are chosen by the
 * number of a file operation, which shifts if the code under test does its file work in another
 * order.
 */
#include "ruv/misc/diagnostics/ErrorLog.h"

#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/misc/core/Splat.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/iShell.h"
#include "ruv/platform/os/iSystemInfo.h"
#include "tests/support/ChildOutput.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <gmock/gmock.h>

#include <csignal>
#include <map>

#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;
using Path = WispenString<wchar_t>;
using Files = std::map<std::string, std::string>;
using Shutdown::eExitType;
using support::FileOperation;
using support::readFile;
using support::writeFile;
using testing::ExitedWithCode;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

Path inLogs(wchar_t const* name = L"")
{
    return Qv::Application::instance().getLogsDir() + name;
}

// Adding 100 and cutting off the first digit pads the number to two digits: 7 becomes "107" and
// then "07", which gives `LogsBackup.07.zip`. This holds from 0 to 99.
Path backupNumber(int number)
{
    return inLogs(L"Backup/LogsBackup.") + Qv::WStringFromInteger(100 + number).substr(1) + L".zip";
}

// Maps the path of each regular file, relative to `folder`, to its contents. Folders get no entry,
// so an empty one makes no difference when two results are compared.
Files filesUnder(fs::path const& folder)
{
    Files files;
    for (auto const& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder)] = readFile(fromNativePath(entry.path().native()));
    }
    return files;
}

Files logsAndBackups()
{
    return filesUnder(toNativePath(inLogs()));
}

/// What an independent tool finds in the newest backup.
Files newestBackup()
{
    fs::path const folder = support::scratchFolder() / "unpacked";
    // Files left by an earlier call would count as contents of this archive, and unzip would ask
    // before overwriting them.
    fs::remove_all(folder);
    std::string const zip = " '" + toNativePath(backupNumber(0)) + "'";
    // The first unzip only tests the archive's checksums. If that fails, `&&` skips the unpacking
    // and the expectation reports the status.
    EXPECT_EQ(std::system(("unzip -tqq" + zip + " && unzip -qq" + zip + " -d '" + folder.native() + "'").c_str()), 0);
    return filesUnder(folder);
}

/// A whole run of an application, for a child process. Its exit status is the result of `init`.
///
/// Such a child first repeats its test up to that point, on the same files. So whatever the run needs is prepared in
/// `before`, and a test checks only after its last run.
[[noreturn]] void run(std::function<void()> const& before, std::function<void()> const& during = nullptr,
                      eExitType ending = eExitType::normal)
{
    // Death tests match the child's stderr, while `Log` and `printf` write to stdout, so this has
    // to come before any output.
    support::showLogToDeathTest();
    if (before)
        before();
    int const result = ErrorLog::init("2.1", "beta");
    if (during)
        during();
    Shutdown::executeCallbacks(ending);
    // Shows where stdout leads once the callbacks have run: after an abnormal end this line is on
    // the console, after a normal one it is not.
    std::printf("afterwards\n");
    std::exit(result);
}

void leaveOldLogs()
{
    writeFile(inLogs(L"error.log"), "old out\n");
    writeFile(inLogs(L"StdErr.log"), "old err\n");
}

// The equal lines come out as "again" and "(repeated 2 times)", a count that includes the first of
// them.
void logToBothStreams()
{
    Log("again\n");
    Log("again\n");
    std::fputs("complaint\n", stderr);
}

void sayThatThePreviousRunCrashed()
{
    Qv::Application::instance().setPreviousRunEndedCorrectly(false);
}

TEST(ErrorLogDeathTest, TheNextStartPacksARunsLogsAndBeginsAfresh)
{
    EXPECT_EXIT(run(nullptr, logToBothStreams), ExitedWithCode(0), "^$");
    // This run packs the files of the first one. Its status is 2 because of the crash mark:
    // packing old logs alone gives 0, as `OldLogsCase` shows.
    EXPECT_EXIT(run(sayThatThePreviousRunCrashed), ExitedWithCode(2), "^$");

    Files packed = newestBackup();
    // The exit time is in the style of `ctime`, 24 characters such as "Mon Jan  1 00:00:00 2001".
    EXPECT_THAT(packed["error.log"],
                MatchesRegex(">>>> Starting at : .*\nagain\n\\(repeated 2 times\\)\n+<<<< Exiting at : .{24}\n\n.*"));
    EXPECT_EQ(packed["StdErr.log"], "complaint\n");
    EXPECT_THAT(readFile(ErrorLog::getFilePath()), HasSubstr("\n\nPrevious run exited incorrectly\n"));
    EXPECT_THAT(readFile(ErrorLog::getFilePath()), Not(HasSubstr("again")));
    EXPECT_EQ(readFile(inLogs(L"StdErr.log")), "");
}

TEST(ErrorLogDeathTest, ASplatsBannerIsInTheLog)
{
    EXPECT_EXIT(run(nullptr, [] { ruv_splat("no way on"); }), testing::KilledBySignal(SIGABRT), "");
    EXPECT_THAT(readFile(ErrorLog::getFilePath()), HasSubstr("***\nRUV_SPLAT: no way on\nTime: "));
}

TEST(ErrorLogDeathTest, AnAbnormalEndGoesBackToTheConsoleWithoutAnExitLine)
{
    // Printed without a flush before `init` redirects stdout. It has to reach the console, once
    // and ahead of "afterwards", and must not end up in the log file.
    auto const printEarly = [] { std::printf("early\n"); };
    EXPECT_EXIT(run(printEarly, logToBothStreams, eExitType::abnormal), ExitedWithCode(0), "^early\nafterwards\n$");
    EXPECT_THAT(readFile(ErrorLog::getFilePath()), testing::EndsWith("again\n(repeated 2 times)\n\n\n"));
}

TEST(ErrorLogDeathTest, AProcessWithoutAConsoleLogsAllTheSame)
{
    // The setting is read while the descriptors are still open. Afterwards the lowest free numbers
    // are those of stdout and stderr, and `open` hands out the lowest free one, so the next files
    // opened can land on them.
    auto const closeConsole = [] {
        std::ignore = GlobalConfig().getValue("use_console_log", 1);
        close(STDOUT_FILENO);
        close(STDERR_FILENO);
    };
    EXPECT_EXIT(run(closeConsole, logToBothStreams, eExitType::abnormal), ExitedWithCode(0), "^$");
    EXPECT_THAT(readFile(ErrorLog::getFilePath()), testing::EndsWith("again\n(repeated 2 times)\n\n\n"));
    EXPECT_EQ(readFile(inLogs(L"StdErr.log")), "complaint\n");
}

TEST(ErrorLogDeathTest, SwitchedOffItStaysOnTheConsoleAndMakesNoFile)
{
    auto const switchOff = [] { GlobalConfig().setValue("use_console_log", 0); };
    EXPECT_EXIT(run(switchOff), ExitedWithCode(0), "^>>>> Starting at .*<<<< Exiting at ");
    EXPECT_FALSE(fileExists(ErrorLog::getFilePath()));
    EXPECT_FALSE(fileExists(ErrorLog::getBackupFolder()));
}

TEST(ErrorLogDeathTest, UnusableFoldersAreShownToTheUser)
{
    for (FileOperation const failing : {FileOperation::createFolder, FileOperation::checkFolder}) {
        // `run` ends in `std::exit` and never returns, so `files` stays in force for the child's
        // whole run, including its shutdown callbacks.
        auto const runFailing = [failing] {
            support::FailingFiles files;
            files.failAll(failing);
            run(leaveOldLogs);
        };
        EXPECT_EXIT(
            runFailing(), ExitedWithCode(0),
            "^Quorivex: Quorivex cannot write [^\n]*/state/Quorivex/Logs/'.\n\nPlease check [^\n]*\n>>>> Starting at ");
    }
    // Both children wrote the same old logs. Without usable folders a run neither packs, extends
    // nor replaces them, and its own output stays on the console.
    EXPECT_EQ(logsAndBackups(), (Files{{"error.log", "old out\n"}, {"StdErr.log", "old err\n"}}));
}

TEST(ErrorLogDeathTest, AStreamWhoseFileCannotBeOpenedStaysWhereItWas)
{
    // Writing a file below it makes `error.log` a folder, which cannot be opened as a log. Only
    // stdout is affected; stderr still moves to its own file.
    auto const blockWithFolder = [] { writeFile(inLogs(L"error.log/inside"), ""); };
    EXPECT_EXIT(run(blockWithFolder, logToBothStreams), ExitedWithCode(0), "^>>>> Starting at .*again\n");
    EXPECT_EQ(readFile(inLogs(L"StdErr.log")), "complaint\n");
}

// One fault during a start that finds old logs, and its outcome. The `nth` operation of the kind
// `failing` fails, `result` is the child's exit status, and `console` is the pattern for its
// output. `logStart` tells whether `error.log` was kept: "old out\n>>" means that the new run was
// appended, ">>" that it replaced the old text.
struct OldLogsCase {
    char const* name;
    FileOperation failing;
    unsigned nth;
    int appendSetting;
    int result;
    char const* console;
    char const* logStart;
};

class ErrorLogOldLogsDeathTest : public testing::TestWithParam<OldLogsCase> {};

// The old log may be replaced only once its contents are in a backup. If opening `error.log` for
// packing fails, `init` still returns 0, but the new run is appended although the setting is 0. If
// only its deletion fails, the text is already packed and the setting decides: 1 appends, 0
// replaces.
TEST_P(ErrorLogOldLogsDeathTest, AreKeptWhenUnpackedOrAskedFor)
{
    OldLogsCase const& given = GetParam();
    auto const runFailing = [&given] {
        leaveOldLogs();
        GlobalConfig().setValue("append_console_log", given.appendSetting);
        std::ignore = resourceStr(QvResult::failure);  // Reads the string table while files still work.
        // Comes after the preparations, so that their own file operations do not use up the
        // numbers that `nth` counts.
        support::FailingFiles files;
        files.failNth(given.nth, given.failing);
        run(nullptr);
    };
    EXPECT_EXIT(runFailing(), ExitedWithCode(given.result), given.console);
    EXPECT_THAT(readFile(ErrorLog::getFilePath()), StartsWith(given.logStart));
}

// The archive is opened first, then "StdErr.log" and "error.log". The logs are deleted after the oldest backup. The
// logs folder is listed after the two kinds of crash report.
INSTANTIATE_TEST_SUITE_P(
    , ErrorLogOldLogsDeathTest,
    testing::Values(OldLogsCase{"BackupFails", FileOperation::read, 1, 0, 1, "^The operation failed\n$", "old out\n>>"},
                    OldLogsCase{"LogIsSkipped", FileOperation::open, 3, 0, 0, "^$", "old out\n>>"},
                    OldLogsCase{"PackedLogStaysAndAppends", FileOperation::remove, 3, 1, 0, "^$", "old out\n>>"},
                    OldLogsCase{"PackedLogStaysAndIsReplaced", FileOperation::remove, 3, 0, 0, "^$", ">>"},
                    OldLogsCase{"UnlistedLogStays", FileOperation::list, 3, 0, 1, "^The operation failed\n$",
                                "old out\n>>"}),
    [](auto const& instance) { return instance.param.name; });

/// Each text is in a file of the logs folder, its backups, or the newest backup's contents.
void expectKept(std::initializer_list<char const*> texts)
{
    Files kept = logsAndBackups();
    // A backup 0 that still reads "newer" is the plain text written by the test. It was not moved
    // on, and it is no archive that could be unpacked.
    if (fileExists(backupNumber(0)) && readFile(backupNumber(0)) != "newer") {
        // The prefix keeps a packed `error.log` from overwriting the entry of the `error.log` that
        // lies in the folder itself.
        for (auto const& [name, contents] : newestBackup())
            kept["unpacked/" + name] = contents;
    }
    // A substring is enough, because the new run may have appended its own lines to an old log.
    for (char const* text : texts)
        EXPECT_THAT(kept, testing::Contains(testing::Pair(testing::_, HasSubstr(text)))) << text;
}

// Fails the first file operation of a start, then the second, and so on, until a child gets
// through without reaching its fault. After each child, both old logs and both older backups must
// still be found somewhere.
TEST(ErrorLogDeathTest, NoSingleFaultAtTheStartLosesALogOrAnOlderBackup)
{
    constexpr int kFaulted = 3;
    for (unsigned nth = 1;; ++nth) {
        SCOPED_TRACE(nth);
        auto const startFailing = [nth] {
            support::showLogToDeathTest();
            // The children share one sandbox, so each has to clear away what the one before it
            // left.
            fs::remove_all(toNativePath(inLogs()));
            leaveOldLogs();
            writeFile(backupNumber(0), "newer");
            writeFile(backupNumber(1), "older");
            std::ignore = resourceStr(QvResult::failure);  // Reads the string table while files still work.
            support::FailingFiles files;
            files.failNth(nth);
            std::ignore = ErrorLog::init("2.1", "beta");
            Log("this run\n");
            Shutdown::executeCallbacks(eExitType::normal);
            // The status tells the parent whether operation `nth` took place at all. A 0 means
            // that the start needs fewer operations, so the loop has covered them.
            std::exit(files.failures() > 0 ? kFaulted : 0);
        };
        bool faulted = false;
        // Runs in the parent, which is why it can set `faulted`. It accepts any regular exit, but
        // a child killed by a signal fails the test and also ends the loop, as `faulted` is then
        // false.
        auto const exited = [&faulted](int status) {
            faulted = WIFEXITED(status) && WEXITSTATUS(status) == kFaulted;
            return WIFEXITED(status);
        };
        EXPECT_EXIT(startFailing(), exited, "");
        // A child repeats the loop from 1 and passes over the rounds that are not its own. The
        // checks below belong to the parent, and `break` would end the child's loop before its
        // round.
        if (testing::internal::InDeathTestChild())
            continue;  // Which goes on to its own fault.
        expectKept({"old out\n", "old err\n", "newer", "older"});
        if (!faulted)
            break;
    }
}

class LogBackups : public testing::Test {
protected:
    // A fatal failure in `SetUp` keeps the test body from running, so the bodies can count on the
    // folders.
    void SetUp() override { ASSERT_TRUE(ErrorLog::checkCreateLogFolders()); }
};

TEST_F(LogBackups, KeepThirtyOneWithTheNewestFirst)
{
    // Fills all 31 places, 0 to 30. A backup with nothing to pack must not move them, or an idle
    // start would push out the oldest.
    for (int number = 0; number <= 30; ++number)
        writeFile(backupNumber(number), std::to_string(number));
    Files const before = logsAndBackups();
    EXPECT_EQ(ErrorLog::backup(), 0);
    EXPECT_EQ(logsAndBackups(), before) << "there was nothing to pack";

    writeFile(inLogs(L"notes"), "no dot");
    EXPECT_EQ(ErrorLog::backup(), 0);
    EXPECT_EQ(newestBackup(), (Files{{"notes", "no dot"}}));
    // Each older backup has moved up by one: number 1 now holds "0" and number 30 holds "29". The
    // former "30" is gone, and the total of 31 shows that `notes` was deleted after packing.
    for (int number = 1; number <= 30; ++number)
        EXPECT_EQ(readFile(backupNumber(number)), std::to_string(number - 1));
    EXPECT_EQ(logsAndBackups().size(), 31u);
}

TEST_F(LogBackups, DropALogOnlyAbove64MiB)
{
    // The limit is 64 * 1024 * 1024 = 67,108,864 bytes. One byte more and the log is deleted
    // without a backup; exactly at the limit it is packed. The larger size has to come first, as
    // the second round creates the backup whose absence the first one checks.
    for (unsigned const excess : {1, 0}) {
        fs::resize_file(toNativePath(writeFile(ErrorLog::getFilePath(), "")), 67'108'864 + excess);
        EXPECT_EQ(ErrorLog::backup(), 0);
        EXPECT_FALSE(fileExists(ErrorLog::getFilePath()));
        EXPECT_EQ(fileExists(backupNumber(0)), excess == 0);
    }
}

TEST_F(LogBackups, TakeInThisApplicationsCrashReports)
{
    Path const folder =
        OS().shell().getFolderLocation(iShell::eFolderLocation::localState) + L"Library/Logs/DiagnosticReports/";
    for (wchar_t const* name : {L"Quorivex-1.ips", L"Quorivex-2.crash", L"Quorivex-3.txt", L"Other-4.ips"})
        writeFile(folder + name, "x");

    // Both the start of the name and the extension count. The `.txt` report and the one of the
    // other application stay where they are, while the two that match are packed and removed from
    // the folder.
    EXPECT_EQ(ErrorLog::backup(), 0);
    EXPECT_EQ(newestBackup(), (Files{{"Quorivex-1.ips", "x"}, {"Quorivex-2.crash", "x"}}));
    EXPECT_EQ(filesUnder(toNativePath(folder)), (Files{{"Quorivex-3.txt", "x"}, {"Other-4.ips", "x"}}));
}

TEST_F(LogBackups, KeepNamesThatAreNoUTF8AsTheirBytes)
{
    // Read as UTF-8 and written back, all would be "a\uFFFD.log".
    Files const logs{{"a\x80.log", "1"}, {"a\xC3.log", "2"}, {"a\xFE.log", "3"}};
    // Different contents show that no log took the place of another.
    for (auto const& [name, contents] : logs)
        writeFile(inLogs() + fromNativePath(name), contents);
    EXPECT_EQ(ErrorLog::backup(), 0);
    EXPECT_EQ(newestBackup(), logs);
    EXPECT_EQ(logsAndBackups(), (Files{{"Backup/LogsBackup.00.zip", readFile(backupNumber(0))}}));
}

TEST_F(LogBackups, ADiskThatFillsAsTheArchiveClosesCostsNothing)
{
    leaveOldLogs();
    writeFile(backupNumber(0), "newest");
    writeFile(backupNumber(30), "oldest");
    Files const before = logsAndBackups();

    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit drops to 50 bytes, so the process may raise it again. Two zip entries
    // need at least 2 * (30 + 46) + 22 = 174 bytes for their headers and the end record alone, so
    // the archive cannot be completed.
    rlimit const tiny{50, usual.rlim_max};
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    int const result = ErrorLog::backup();
    // Lifted before the checks, which could otherwise hit the limit themselves.
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(result, 1);
    // The comparison includes backups 0 and 30: a failed archive must neither move the newer
    // backups on nor cost the oldest one.
    EXPECT_EQ(logsAndBackups(), before);
}

TEST_F(LogBackups, ReportAFolderThatCannotBeListed)
{
    leaveOldLogs();
    Files const before = logsAndBackups();
    std::ignore = resourceStr(QvResult::failure);  // Reads the string table while files still work.
    support::FailingFiles files;
    files.failAll(FileOperation::list);

    // The failure must be told on stdout as well as by the result, since `backup` is called here
    // without `init` around it.
    testing::internal::CaptureStdout();
    int const result = ErrorLog::backup();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "The operation failed\n");
    EXPECT_EQ(result, ErrorLog::kBackupFailed);
    EXPECT_EQ(logsAndBackups(), before);
}

// Does for `backup` alone what the test of the start does for `init`, but in one process, so the
// result can be compared with the files directly.
TEST_F(LogBackups, NoSingleFaultLosesALogOrAnOlderBackup)
{
    std::ignore = resourceStr(QvResult::failure);  // Reads the string table while files still work.
    support::FailingFiles files;
    unsigned nth = 0;
    do {
        // This also advances the loop: without the increment in the trace, the same operation
        // would fail again and again.
        SCOPED_TRACE(++nth);
        fs::remove_all(toNativePath(inLogs()));
        leaveOldLogs();
        writeFile(backupNumber(0), "newer");
        writeFile(backupNumber(1), "older");

        files.failNth(nth);
        bool const failed = ErrorLog::backup() == ErrorLog::kBackupFailed;

        Files kept = logsAndBackups();
        // A reported failure has to leave exactly the four files of the set-up, without a partial
        // archive. Otherwise the logs may have moved into a new backup 0, whose contents are added
        // before the search.
        if (failed)
            EXPECT_EQ(kept.size(), 4u);
        else if (readFile(backupNumber(0)) != "newer")
            kept.merge(newestBackup());
        // Looks for exact contents, as nothing is appended to the logs here. `merge` keeps an
        // entry already present, so a log that was packed but not deleted is simply found in the
        // folder.
        for (char const* contents : {"old out\n", "old err\n", "newer", "older"})
            EXPECT_THAT(kept, testing::Contains(testing::Pair(testing::_, contents)));
    } while (files.failures() > 0);
}

// A machine with fixed answers for the system report. Tests change `screens` and `cards` between
// reports; without cards it has no OpenGL version either.
class Workstation final : public iSystemInfo {
public:
    unsigned processorCount() override { return 12; }
    MemoryInfo memoryInfo() override
    {
        // In bytes, chosen to give halves: 3 << 19 is 1,572,864, or 1.5 MB, and the other two give
        // 2.5 and 3.5 MB.
        return {.availableMemory = 3 << 19, .totalMemory = 5 << 19, .virtualAddressRange = 7 << 19};
    }
    std::vector<MonitorInfo> monitors() override { return screens; }
    std::vector<VideoAdaptor> videoAdaptors() override { return cards; }
    Path osVersion() override { return L"Système 9"; }
    Path openGLVersion() override { return cards.empty() ? L"" : L"4.6"; }
    Path uiLanguage() override { return {}; }
    WispenString<char> readRegistry(std::string_view, std::string_view, std::string_view) override { return {}; }

    std::string report()
    {
        // Puts this object in the place of the real service until the end of the call, so it has
        // to be in force before the report is written.
        ScopedService const replaced(OS().systemInfo, *this);
        testing::internal::CaptureStdout();
        ErrorLog::logSystemInfo("2.1", "beta");
        return testing::internal::GetCapturedStdout();
    }

    std::vector<MonitorInfo> screens;
    std::vector<VideoAdaptor> cards;
};

TEST(SystemReport, DescribesTheBuildAndTheMachine)
{
    Workstation machine;
    // A single monitor is listed by its size alone; the word "primary" appears only once there are
    // several.
    machine.screens = {{0, 0, 1920, 1080, true}};
    EXPECT_THAT(machine.report(), MatchesRegex(R"(>>>> Starting at : ... ... .. ..:..:.. [0-9]{4}

Quorivex 2.1 \(beta, build Qv : [0-9]+ dated ... .. [0-9]{4}\)

OS Version            : Système 9
Available memory      : 1.5 MB
Total memory          : 2.5 MB
Virtual Address Range : 3.5 MB
Number of CPUs        : 12
Monitor\(s\)            : 1920x1080
User has admin rights : (Yes|No)
Graphics adaptors     : None detected
Git Hash              : [0-9a-f]{40}

)"));

    // The size is the difference of the edges: 4480 - 1920 gives 2560. The third monitor has its
    // edges reversed, 1080 - 1680 = -600, and is still shown as 600 high. Its scale of 1.5 is
    // printed as x1.
    machine.screens.push_back({1920, 0, 4480, 1440, false, L"right", 2.0});
    machine.screens.push_back({0, 1680, 800, 1080, false, L"below", 1.5});
    // Covers what is left out: an empty driver, a size of 0 by 0 and a count of one monitor are
    // not mentioned.
    machine.cards = {{L"Fast", L"", 16384, 8192, 1}, {L"Slow", L"driver 3", 0, 0, 2}};
    EXPECT_THAT(machine.report(), HasSubstr(": 1920x1080 primary, 2560x1440(x2)(1920,0), 800x600(x1)\n"));
    EXPECT_THAT(machine.report(), HasSubstr("Graphics adaptor 1    : Fast, max image size 16384x8192\n"
                                            "Graphics adaptor 2    : Slow (driver 3), 2 monitors connected\n"
                                            "OpenGL version        : 4.6\n"));
}

}  // namespace
