// A tour of the library: a small application that uses each part once, checks what it gets, and says what it did.
//
//     tour                  runs it, and removes its temporary home folder at exit
//     tour --keep           leaves the folder, to look at what the library wrote
//     tour --skip-shutdown  exits without running the shutdown callbacks
#include "Console.h"
#include "Home.h"
#include "Steps.h"

#include "ruv/misc/tasks/ExportTasksQueue.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

struct Options {
    bool keepHome = false;
    bool runShutdown = true;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0)
            options.keepHome = true;
        else if (std::strcmp(argv[i], "--skip-shutdown") == 0)
            options.runShutdown = false;
        else
            return false;
    }
    return true;
}

void run(Options const& options)
{
    auto const home = tour::enterTemporaryHome(options.keepHome);
    tour::say("tour: working in %s", home.c_str());

    tour::startUp();
    auto const rate = tour::readFrameRateSetting();
    auto const name = tour::readMarkNamePreference();

    std::vector<tour::Mark> marks;
    for (std::int32_t const frame : tour::bindAndPressKey())
        marks.push_back({frame, name + ' ' + std::to_string(marks.size() + 1)});
    marks = tour::saveAndReopenBookmarks(marks);
    tour::printTimecode(marks, rate);

    ExportTasksQueue exports;  // The application's, for as long as it runs.
    tour::exportInBackground(exports, marks, rate);
    tour::answerOneRequest(marks);

    if (options.runShutdown)
        tour::shutDownInOrder(exports);
    else
        tour::checkSkippedShutdown();
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: tour [--keep] [--skip-shutdown]\n");
        return 2;
    }

    tour::keepConsole();
    try {
        run(options);
    } catch (std::exception const& failure) {
        tour::say("tour: FAILED: %s", failure.what());
        return 1;
    }
    tour::say("tour: all is well");
    return 0;
}
