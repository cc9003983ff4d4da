/*
 * Runs the library through a series of steps, each of which checks its own results with `expect`
 * and so throws a `Failure` at the first wrong one. startUp comes first, as it writes the settings
 * file and opens the error log that later steps read. The frame rate and the marks that some steps
 * return are what the bookmark, timecode, export and HTTP steps take. The last two functions are
 * alternatives: one runs the shutdown callbacks and checks their traces, the other checks that
 * those traces are absent.
 */
#include "Steps.h"

#include "Console.h"

#include "ruv/misc/commands/CommandRegistrar.h"
#include "ruv/misc/commands/KeybindingManager.h"
#include "ruv/misc/config/ConfigLookups.h"
#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/diagnostics/DebugWindowCommands.h"
#include "ruv/misc/diagnostics/ErrorLog.h"
#include "ruv/misc/diagnostics/ExitTime.h"
#include "ruv/misc/files/TextFile.h"
#include "ruv/misc/http/HTTPLibServer.h"
#include "ruv/misc/media/FrameRateRelations.h"
#include "ruv/misc/media/Timecode.h"
#include "ruv/misc/persist/CookieJar.h"
#include "ruv/misc/persist/JSONBuilder.h"
#include "ruv/misc/persist/JSONElement.h"
#include "ruv/misc/persist/JSONParser.h"
#include "ruv/misc/persist/TagBag.h"
#include "ruv/misc/tasks/BackgroundTaskBase.h"
#include "ruv/misc/tasks/BackgroundTaskQueueBase.h"
#include "ruv/misc/tasks/ExportTasksQueue.h"
#include "ruv/misc/tasks/MemoryMonitor.h"
#include "ruv/misc/tasks/ServiceLock.h"
#include "ruv/misc/tasks/SystemWatchdog.h"
#include "ruv/misc/tasks/UIBackgroundTasksQueue.h"
#include "ruv/misc/tasks/WorkerThreadPool.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/TextEncoding.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>

namespace tour {
namespace {

using eStatus = iBackgroundTask::eStatus;

constexpr char kFrameRateSetting[] = "tourFramesPerSecond";
// Differs from the default of 30 that readFrameRateSetting passes, so reading 25 shows that the
// value came from the file.
constexpr int kInstalledFramesPerSecond = 25;
constexpr char kMarkNamePreference[] = "New mark name";
constexpr char kMarkCommand[] = "Mark";
constexpr ComplexKeyboardEvent kMarkKey{.key = 'M'};
// Limits the waits for the export's end and for the interface queue, so that a task that never
// ends fails the step instead of hanging it.
constexpr auto kExportPatience = std::chrono::minutes(1);

std::string native(WispenString<wchar_t> const& path)
{
    return toUTF8(path).c_str();
}

// A file that can't be opened gives an empty string, so a search in it finds nothing and the
// caller's check fails or reports the text as absent.
std::string contentsOf(WispenString<wchar_t> const& path)
{
    std::ifstream file(native(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

bool exists(WispenString<wchar_t> const& path)
{
    return std::filesystem::exists(native(path));
}

WispenString<wchar_t> configLogPath()
{
    return Qv::Application::instance().getLogsDir() + L"config.log";
}

bool errorLogHasItsExitLine()
{
    // The newline in the pattern makes it match only at the start of a line.
    return contentsOf(ErrorLog::getFilePath()).find("\n<<<< Exiting at : ") != std::string::npos;
}

/// As an installer would leave it: a text layer over the global settings.
void installFrameRateSetting()
{
    TextFile settings;
    settings.appendLine("{");
    settings.appendLine(WispenString<char>(kFrameRateSetting) + " " +
                        std::to_string(kInstalledFramesPerSecond).c_str());
    settings.appendLine("}");
    auto const path = Qv::Application::instance().getUserDataDir() + L"Preferences/config.dat";
    expect(settings.save(path, TextFile::eEOLStyle::lf), "config.dat can be written");
}

std::string timecode(double seconds, Qv::FrameRate rate, bool dropFrame)
{
    char text[kTimecodeBufferSize];
    // When the conversion fails this throws, so no caller gets text from a buffer that wasn't
    // filled.
    expect(tc_to_string(seconds, text, kAllTimecodeFields, rate, dropFrame),
           "a timecode for " + std::to_string(seconds));
    return text;
}

// Frame 90,000 at 25 fps gives 3600 seconds, the hour that printTimecode checks.
double secondsOf(std::int32_t frame, Qv::FrameRate rate)
{
    return frame / Qv::getFramesPerSecond(rate);
}

/// The marks of one clip, as a web page would ask for them.
std::string asJSON(std::vector<Mark> const& marks)
{
    JSON::Builder json(JSON::Builder::kCompact);
    // The outer object and the array's elements have no key, hence the null names. One mark gives
    // the shape {"marks":[{"frame":250,"name":"Cue"}]}, which marksIn takes apart again.
    json.startChild(nullptr);
    json.startArray("marks");
    for (auto const& mark : marks) {
        json.startChild(nullptr);
        json.add("frame", mark.frame);
        json.add("name", mark.name.c_str(), true);
        json.endChild();
    }
    json.endArray();
    json.endChild();
    return json.getOutputUTF8().c_str();
}

/// What a client reads back from `asJSON`.
std::vector<Mark> marksIn(std::string const& text)
{
    // Text that doesn't parse, or has no "marks", gives an empty list, and a mark without a frame
    // gets -1. Nothing is thrown here; a bad reply shows when the caller compares the marks.
    std::vector<Mark> marks;
    if (auto const document = JSON::parse(WispenString<char>(text.c_str()))) {
        if (auto const list = document->getChild("marks")) {
            for (auto const& mark : list->getChildren())
                marks.push_back(
                    {static_cast<std::int32_t>(mark->getNum("frame", -1)), mark->getString("name").c_str()});
        }
    }
    return marks;
}

/// The playhead, and the frames that the command has marked.
struct Marker {
    static void markPlayhead(Cmd::Context const& context)
    {
        // The user pointer is the Marker whose address bindAndPressKey gave to Cmd::Function, so
        // the cast is right only for commands registered that way.
        auto& marker = *static_cast<Marker*>(context.userPointer);
        marker.marked.push_back(marker.playhead);
    }

    std::int32_t playhead = 0;
    std::vector<std::int32_t> marked;
};

/// Runs `make` on a worker of the process's pool, and waits for its result.
std::string onWorkerPool(std::function<std::string()> const& make)
{
    std::promise<std::string> made;
    auto worker = Qv::WorkerThreadPool::beginThread(
        [&] {
            // An exception is stored in the promise instead of leaving the worker's function, and
            // get() throws it again in the thread that waits.
            try {
                made.set_value(make());
            } catch (...) {
                made.set_exception(std::current_exception());
            }
        },
        "Cue line", iThread::ePriority::normal);
    std::string line = made.get_future().get();
    Qv::WorkerThreadPool::endThread(worker);
    return line;
}

/// Writes one line for each mark into a text file, reporting its progress as it goes. The lines are made on the
/// worker pool, as frames would be rendered.
class CueSheetExport : public BackgroundTaskBase {
public:
    CueSheetExport(std::vector<Mark> marks, Qv::FrameRate rate, WispenString<wchar_t> path)
        : marks_(std::move(marks)), rate_(rate), path_(std::move(path))
    {
        setID("cue sheet");
        // exportInBackground reports the last line of the log, which is the duration that a
        // memorable task logs.
        setImportance(kMemorable);
    }

    WispenString<wchar_t> getDescription() const override { return L"Cue sheet"; }

    QvResult run() override
    {
        auto const log = getLog();
        log->startSubTasks({3, 1});  // Making the lines takes three times as long as saving them.
        TextFile sheet;
        for (std::size_t done = 0; done < marks_.size(); ++done) {
            // Looked at once for each mark, so an abort takes effect between two lines. It leaves
            // no cue sheet behind, because the sheet is saved only after the loop.
            if (BackgroundTaskQueueBase::getCurrentTaskStatus() == eStatus::aborted)
                return QvResult::aborted;
            auto const& mark = marks_[done];
            // Capturing by reference is enough, as onWorkerPool waits for the line before it
            // returns.
            auto const line =
                onWorkerPool([&] { return timecode(secondsOf(mark.frame, rate_), rate_, false) + "  " + mark.name; });
            sheet.appendLine(line.c_str());
            // Progress within the first sub-task only. With four marks, the first line reports
            // 0.25, which at a weight of three in four is about 0.19 of the whole export. The 1.0
            // also keeps the division from being one of integers.
            log->updateProgress((done + 1.0) / marks_.size());
        }
        // exportInBackground looks for this line in the HTML page, with the angle brackets
        // escaped, so the wording and the brackets must stay in step with that check.
        log->Out("%zu cue lines for <%s>", marks_.size(), toUTF8(path_).c_str());

        log->nextSubTask();
        bool const saved = sheet.save(path_, TextFile::eEOLStyle::lf);
        // Comes before the result is looked at, so the sub-tasks are ended whether or not the
        // sheet was saved.
        log->endSubTasks();
        if (!saved)
            log->ErrorOut("The cue sheet couldn't be written");
        return saved ? QvResult::success : QvResult::failure;
    }

private:
    std::vector<Mark> const marks_;
    Qv::FrameRate const rate_;
    WispenString<wchar_t> const path_;
};

/// Shows a task's progress, and gives its final status.
class ProgressBar {
public:
    // Members are initialized in the order of their declaration, so the promise and the flags
    // exist before the listener is added and can be called.
    explicit ProgressBar(iBackgroundTask& task)
        : guard_(task.addListener(
              new FunctionCallback<iBackgroundTask::Event>([this](auto const& event) { return show(event); })))
    {
    }

    // Gives `none` when the time runs out. Call it once: get() uses up the future, and waiting on
    // it again would be undefined.
    eStatus awaitEnd()
    {
        return end_.wait_for(kExportPatience) == std::future_status::ready ? end_.get() : eStatus::none;
    }

private:
    // On the worker.
    int show(iBackgroundTask::Event const& event)
    {
        using eType = iBackgroundTask::Event::eType;
        // Only a rise is shown, so the bar never moves back and repeated values print nothing.
        // Progress of 0.1875 is rounded to 19 percent, and 19 / 5 gives three of the twenty marks.
        if (event.type == eType::progress && event.snapshot.progress > shown_) {
            shown_ = event.snapshot.progress;
            int const percent = static_cast<int>(shown_ * 100 + 0.5);
            say("export: [%-20s] %3d%%", std::string(static_cast<std::size_t>(percent / 5), '#').c_str(), percent);
        }
        // Any status but `running` counts as the end. The exchange lets only the first one
        // through, since setting the promise's value twice would throw.
        if (event.type == eType::statusChange && event.status != eStatus::running && !ended_.exchange(true))
            ending_.set_value(event.status);
        return 0;
    }

    float shown_ = 0;
    std::atomic<bool> ended_ = false;
    std::promise<eStatus> ending_;
    std::future<eStatus> end_ = ending_.get_future();
    Qv::Ptr<Qv::Guard> const guard_;  // Last, so that the listener is gone before the rest.
};

}  // namespace

void startUp()
{
    // Comes first, so that the file is in place whenever the settings are first read.
    installFrameRateSetting();
    Qv::Application::instance().setProductName(L"Quorivex Tour");
    ErrorLog::init("1.0", "tour");
    except_init();
    service_init();
    dazu_init(nullptr);
    MemoryMonitor::start();

    // Uses printf and not `say`, because the line has to pass through the redirected standard
    // output to show that it reaches the log.
    std::printf("tour: standard output now goes to the error log\n");
    // Without the flush, the line could still be in the stdio buffer when the log is read below.
    std::fflush(stdout);
    std::string const log = contentsOf(ErrorLog::getFilePath());
    expect(log.find(">>>> Starting at : ") != std::string::npos, "the error log begins with its start line");
    expect(log.find("tour: standard output now goes") != std::string::npos, "standard output reaches the error log");
    say("start-up: the memory monitor runs, and standard output and error go to %s",
        native(ErrorLog::getFilePath()).c_str());
}

Qv::FrameRate readFrameRateSetting()
{
    int const framesPerSecond = config_int(kFrameRateSetting, 30, 1, 240);
    expect(framesPerSecond == kInstalledFramesPerSecond, "the setting comes from config.dat");
    auto const rate = Qv::getCelQVFrameRateFromFrameRateDouble(framesPerSecond);
    say("setting: \"%s\" is %d, from config.dat, so clips run at %s fps", kFrameRateSetting, framesPerSecond,
        Qv::getPersistableString(rate).c_str());
    return rate;
}

std::string readMarkNamePreference()
{
    // The stored "Cue" differs from the fallback "Mark" in the next call, so a lost preference
    // can't pass for one that was kept.
    prefs().setPreference(kMarkNamePreference, "Cue");
    std::string const name = prefs().getPreference(kMarkNamePreference, "Mark").c_str();
    expect(name == "Cue", "a preference reads back as it was set");
    say("preference: \"%s\" is \"%s\", kept in the user's settings", kMarkNamePreference, name.c_str());
    return name;
}

std::vector<std::int32_t> bindAndPressKey()
{
    // Declared before the command, which holds its address, so that it's destroyed after the
    // command.
    Marker marker;
    CommandRegistrar const command(kMarkCommand, Cmd::Function(&Marker::markPlayhead, &marker), L"Mark",
                                   L"Marks the frame under the playhead", eCmdScope::visible, MapItem());
    auto& keys = *KeybindingManager::instance();
    keys.bindCommandToKey(kMarkCommand, kMarkKey);
    expect(keys.findCommandBoundToKey(kMarkKey) == kMarkCommand, "the key runs the command it was bound to");

    // At 25 fps these frames lie at 10 seconds, 72 seconds and one hour.
    for (std::int32_t const frame : {250, 1'800, 90'000}) {
        marker.playhead = frame;
        expect(keys.tryKey(kMarkKey, KeyEvent::eType::press), "the bound key is taken");
    }
    expect(marker.marked == std::vector<std::int32_t>{250, 1'800, 90'000}, "each press marks the playhead's frame");
    // The other half of tryKey's contract: it returns false for a key without a command.
    expect(!keys.tryKey({.key = 'N'}, KeyEvent::eType::press), "a key that isn't bound is left alone");
    say("key: 'M' runs \"%s\", and three presses marked frames 250, 1800 and 90000", kMarkCommand);
    return marker.marked;
}

std::vector<Mark> saveAndReopenBookmarks(std::vector<Mark> const& marks)
{
    // A new cookie for each call, which is why the first bag is expected to start empty.
    Cookie const clip = newCookie(CookieType::video, 0);
    auto const folder = Qv::Application::instance().getUserDataDir();
    std::vector<IdStamp> identities;
    {
        // The inner scope ends this bag before the second one opens, so the bookmarks read below
        // come from the file and not from objects still held here.
        TagBag bag;
        expect(bag.open(clip, folder, iFile::eOpenBehaviour::openOrCreate, {}) == TagBag::startedEmpty,
               "a new clip has no swap file");
        for (auto const& mark : marks) {
            auto const bookmark = Qv::makePtr<Bookmark>(mark);
            // Kept outside the bag, because the second bag is asked for its objects by identity.
            // Going through this list also gives the marks back in their first order, whatever
            // order the bag keeps.
            identities.push_back(bookmark->gid());
            expect(bag.storeObject(bookmark), "the bag takes a bookmark");
        }
        expect(bag.close(/*save=*/true), "the swap file is saved");
    }

    TagBag bag;
    expect(bag.open(clip, folder, iFile::eOpenBehaviour::openOrCreate, {}) == TagBag::wasRead,
           "the swap file is read back");
    std::vector<Mark> reopened;
    for (auto const& identity : identities) {
        // An object that is missing or of another type is left out, which makes the list shorter
        // and fails the comparison below.
        if (auto const bookmark = Qv::dynamicCast<Bookmark>(bag.openObject(identity).demand()))
            reopened.push_back(bookmark->mark);
    }
    expect(reopened == marks, "the bookmarks read back as they were saved");
    say("tagged objects: %zu bookmarks of clip %s saved to %s.ed5 and read back", reopened.size(),
        clip.asString(false).c_str(), clip.asString(false).c_str());
    return reopened;
}

void printTimecode(std::vector<Mark> const& marks, Qv::FrameRate rate)
{
    for (auto const& mark : marks)
        say("timecode: frame %6d at %s fps is %s", mark.frame, Qv::getPersistableString(rate).c_str(),
            timecode(secondsOf(mark.frame, rate), rate, false).c_str());
    // The rate is fixed here, not taken from `rate`, as the expected label holds only for 25 fps:
    // 90,000 / 25 = 3600 seconds.
    expect(timecode(secondsOf(90'000, Qv::FrameRate::fps25), Qv::FrameRate::fps25, false) == "01:00:00.00",
           "an hour of 25 fps");

    // Drop-frame timecode skips two labels at each minute but every tenth, so frame 1800 is labelled ";02".
    double const seconds = secondsOf(1'800, Qv::FrameRate::fps30M);
    // 1800 frames at 29.97 fps last about 60.06 seconds. Frames 0 to 1799 use up the first
    // minute's 30 x 60 labels, and the next label skips ";00" and ";01".
    std::string const label = timecode(seconds, Qv::FrameRate::fps30M, true);
    expect(label == "00:01:00;02", "drop-frame timecode skips the first two labels of a minute");
    say("timecode: frame   1800 at 29.97 fps, drop frame, is %s", label.c_str());
}

void exportInBackground(ExportTasksQueue& exports, std::vector<Mark> const& marks, Qv::FrameRate rate)
{
    auto const path = Qv::Application::instance().getUserDataDir() + L"cue-sheet.txt";
    auto const task = Qv::makePtr<CueSheetExport>(marks, rate, path);
    // Listens before the task is queued, so that even a task that ends at once has its final
    // status caught.
    ProgressBar progress(*task);
    expect(exports.queue(task, /*unique=*/true), "the export queue takes the task");
    {
        SystemWatchdog::LifeSupport const lifeSupport;  // The watchdog's heartbeats go on while this thread waits.
        expect(progress.awaitEnd() == eStatus::complete, "the export completes");
    }

    auto const log = task->getLog()->getContents();
    expect(!log.empty(), "a memorable task logs its duration");
    say("export: %s, cue sheet in %s", native(log.back().text).c_str(), native(path).c_str());

    auto const page = Qv::Application::instance().getUserDataDir() + L"cue-sheet-log.html";
    expect(task->getLog()->saveAsHTML(page), "the export's log is saved as a page");
    // Looks for the escaped form alone, so a page with the raw brackets would fail.
    expect(contentsOf(page).find("cue lines for &lt;" + native(path) + "&gt;") != std::string::npos,
           "the page shows the log's lines, escaped");
    say("export: its log is the page %s", native(page).c_str());

    // Built from the marks on this thread, to compare with the lines that the worker pool made.
    // Newlines stand between the lines and not after the last: two marks give one newline.
    std::string expected;
    for (auto const& mark : marks)
        expected +=
            (expected.empty() ? "" : "\n") + timecode(secondsOf(mark.frame, rate), rate, false) + "  " + mark.name;
    expect(contentsOf(path) == expected, "the cue sheet has a line for each mark, in order");

    // The user interface hears of it through a queue of its own.
    std::promise<void> shown;
    UIBackgroundTasksQueue::instance()->queue([&] {
        say("export: the interface queue shows the new cue sheet");
        shown.set_value();
    });
    expect(shown.get_future().wait_for(kExportPatience) == std::future_status::ready, "the interface queue runs");
}

void answerOneRequest(std::vector<Mark> const& marks)
{
    // The handler keeps a reference to this string, so it's declared before the server and
    // outlives it.
    std::string const body = asJSON(marks);
    auto const server = Qv::makePtr<HTTPLibServer>("127.0.0.1", HTTPLibServer::kAnyPort);
    server->Get("/marks", [&body](httplib::Request const&, httplib::Response& response) {
        response.set_content(body, "application/json");
    });
    server->start();
    // The port is chosen at the start, so it can be asked for only after start() and is then given
    // to the client.
    expect(server->port() != HTTPLibServer::kNoPort, "the server binds a port on loopback");

    httplib::Client client("127.0.0.1", static_cast<int>(server->port()));
    auto const response = client.Get("/marks");
    // The result is tested first, since without a reply there is no response whose status could be
    // read.
    expect(response && response->status == 200, "the server answers");
    expect(marksIn(response->body) == marks, "the answer is the marks");
    say("http: GET http://127.0.0.1:%u/marks gave %d, %s", server->port(), response->status, response->body.c_str());
}

void shutDownInOrder(ExportTasksQueue& exports)
{
    // Atomic, because the queues' tasks set these flags and a shutdown callback reads them.
    std::atomic<bool> lastExportRan = false;
    std::atomic<bool> handedOnTaskRan = false;
    // An application's callback goes before whatever it still needs: this one queues a task, so it goes before the
    // queues' (201). That task may still hand work to the interface queue, which stops later (301).
    Shutdown::addCallback(
        [&](Shutdown::eExitType) {
            say("shutdown:    150 the tour queues a last export, which hands a task to the interface queue");
            exports.queue([&] {
                lastExportRan = true;
                UIBackgroundTasksQueue::instance()->queue([&] { handedOnTaskRan = true; });
            });
        },
        150);
    Shutdown::addCallback(
        [&](Shutdown::eExitType) {
            // Callbacks with lower numbers run first. This one has the number just before the
            // error log's own, so the queues and config.log are done while the log can still be
            // seen without its exit line.
            expect(lastExportRan, "the export queue runs its waiting tasks at 201");
            expect(handedOnTaskRan, "the interface queue runs what it was handed at 301");
            expect(exists(configLogPath()), "\"config.log\" is written at 801");
            expect(!errorLogHasItsExitLine(), "the error log is still open");
            say("shutdown:  99999 both tasks have run (201, 301), and config.log is written (801)");
        },
        ErrorLog::kShutdownOrder - 1);

    // The callbacks hold references to the flags and to `exports`, so they have to run before this
    // function returns.
    Shutdown::executeCallbacks(Shutdown::eExitType::normal);

    expect(errorLogHasItsExitLine(), "the error log ends with its exit line at 100000");
    expect(contentsOf(configLogPath()).find(kFrameRateSetting) != std::string::npos,
           "config.log names the setting whose default was overridden");
    // Still gets through after the streams are closed, because `say` writes to its own duplicate
    // of standard output.
    say("shutdown: 100000 the error log has its exit line, and all streams are closed");
}

void checkSkippedShutdown()
{
    // Holds only in a fresh home: a config.log left by an earlier run would fail it.
    expect(!exists(configLogPath()), "without the shutdown callbacks there is no config.log");
    expect(!errorLogHasItsExitLine(), "without the shutdown callbacks the error log has no exit line");
    say("shutdown: skipped; there is no config.log, and the error log has no exit line");
}

}  // namespace tour
