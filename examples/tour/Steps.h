#pragma once

#include "Bookmark.h"

#include "ruv/misc/media/FrameRate.h"

#include <filesystem>
#include <vector>

class ExportTasksQueue;

/// The steps of the tour, in the order in which it takes them. Each says what it does, checks what it gets, and
/// throws a `Failure` when that is wrong.
namespace tour {

/// Starts what an application starts itself: the error log, which takes over both standard streams, the clock of the
/// run, the service lock, the debug window and the memory monitor. Checks that standard output arrives in the log.
void startUp();

/// A setting from "config.dat", which an installer would have written: the clip's frame rate.
Qv::FrameRate readFrameRateSetting();

/// A preference that the user set in an earlier session: the name of new marks.
std::string readMarkNamePreference();

/// Binds a command to a key, and presses it at three frames. Gives the frames that the command marked.
std::vector<std::int32_t> bindAndPressKey();

/// Saves a clip's marks as tagged objects in its swap file, and gives what a fresh table reads back from there.
std::vector<Mark> saveAndReopenBookmarks(std::vector<Mark> const& marks);

/// Each mark's frame as the timecode of `rate`, and one drop-frame label.
void printTimecode(std::vector<Mark> const& marks, Qv::FrameRate rate);

/// Writes a cue sheet of the marks on the export queue's worker, and shows its progress as it goes.
void exportInBackground(ExportTasksQueue& exports, std::vector<Mark> const& marks, Qv::FrameRate rate);

/// Serves the marks as JSON on loopback, and asks for them once.
void answerOneRequest(std::vector<Mark> const& marks);

/// Runs the shutdown callbacks, with two of the tour's own among the library's, and checks what they left behind.
void shutDownInOrder(ExportTasksQueue& exports);

/// Checks that a run that skipped the callbacks left no trace of them.
void checkSkippedShutdown();

}  // namespace tour
