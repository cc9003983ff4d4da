#include "ClipNotes.h"
#include "ruv/misc/core/StringSplit.h"
#include "ruv/misc/tasks/BackgroundTaskBase.h"
#include "ruv/misc/tasks/ExportTasksQueue.h"

#include <cstdio>
#include <filesystem>

namespace {

/// Exports each clip in two steps, encoding and writing, which the log folds into one progress for the whole edit.
class ExportTask : public BackgroundTaskBase {
public:
    explicit ExportTask(StdVector<WispenString<char>> clips) : clips_(std::move(clips))
    {
        setID("export");
        setImportance(kMemorable);  // So the log ends with the time taken.
    }

    WispenString<wchar_t> getDescription() const override { return L"Export the edit"; }

    QvResult run() override
    {
        auto const log = getLog();
        log->setStatus("Exporting %zu clips", clips_.size());
        log->startSubTasks(clips_.size());
        for (std::size_t i = 0; i < clips_.size(); ++i) {
            if (i != 0)
                log->nextSubTask();
            log->incIndent();
            log->Out("%s", trimSpaces(clips_[i]).c_str());
            log->startSubTasks({3, 1});  // Encoding takes three times as long as writing.
            log->updateProgress(1.0);
            log->nextSubTask();
            log->updateProgress(1.0);
            log->endSubTasks();
            log->decIndent();
        }
        log->endSubTasks();
        return QvResult::success;
    }

private:
    StdVector<WispenString<char>> clips_;
};

/// Runs the export on a queue of its own, shows its progress, and keeps its log as a page.
bool exportClips(StdVector<WispenString<char>> const& clips, WispenString<wchar_t> const& pagePath)
{
    auto const task = Qv::makePtr<ExportTask>(clips);
    auto const shown =
        task->addListener(new FunctionCallback<iBackgroundTask::Event>([percent = -1](auto const& event) mutable {
            // Each report gives the progress of the whole export. Reports that change nothing visible are skipped.
            if (event.type != iBackgroundTask::Event::eType::progress)
                return 0;
            if (int const now = static_cast<int>(event.snapshot.progress * 100 + 0.5f); now != percent)
                std::printf("%3d%%\n", percent = now);
            return 0;
        }));
    {
        ExportTasksQueue queue;
        queue.queue(task, false);
    }  // Its end waits for the task, which by then has written its last line.
    return task->getLog()->saveAsHTML(pagePath);
}

}  // namespace

int main()
{
    StdVector<WispenString<char>> clips;
    Qv::split(WispenString<char>("intro, interview, credits"), ',', clips, Qv::kDropEmptyPieces);
    for (auto const& clip : clips)
        std::printf("%s\n", trimSpaces(clip).c_str());

    auto const page = std::filesystem::temp_directory_path() / "tour-export.html";
    bool const isSaved = exportClips(clips, page.wstring().c_str());
    if (isSaved)
        std::printf("The export's log is in %s\n", page.c_str());
    return clips.size() == 3 && isSaved && keepClipNotes() ? 0 : 1;
}
