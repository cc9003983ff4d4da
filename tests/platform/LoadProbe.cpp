// Loads the library into a process that doesn't link it, in an empty home folder, and says whether loading alone
// started a thread or made a file or folder. Run as: load_probe <library>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The kernel lists one entry for each thread of the process. If the folder can't be opened, the
// iterator starts at its end and the count is 0.
long threadCount()
{
    std::error_code ignored;
    long count = 0;
    for (auto it = fs::directory_iterator("/proc/self/task", ignored); it != fs::directory_iterator(); ++it)
        ++count;
    return count;
}

long entriesBelow(fs::path const& folder)
{
    long count = 0;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        std::printf("load_probe: loading made %s\n", it->path().c_str());
        ++count;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_probe <library>\n");
        return 2;
    }
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
    // X's.
    char home[] = "/tmp/load_probe.XXXXXX";
    if (!mkdtemp(home))
        return 2;
    // This has to come before dlopen, which runs the library's static initialisers: they would
    // otherwise see the real folders.
    for (char const* variable :
         {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        setenv(variable, home, 1);
    if (chdir(home) != 0)
        return 2;

    long const threadsBefore = threadCount();
    // The working folder has changed by now, so a relative path with a slash would be looked up in
    // the empty folder.
    void* const library = dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        std::fprintf(stderr, "load_probe: %s\n", dlerror());
        return 2;
    }
    long const threadsAfter = threadCount();
    // Counted before the folder is removed, or there would be nothing left to find.
    long const made = entriesBelow(home);
    fs::remove_all(home);

    if (threadsAfter != threadsBefore)
        std::printf("load_probe: loading started %ld threads\n", threadsAfter - threadsBefore);
    bool const untouched = threadsAfter == threadsBefore && made == 0;
    std::printf("load_probe: %s\n", untouched ? "loading made no file and started no thread" : "loading did work");
    // 0 means untouched and 1 that loading did work, while 2 is kept for a probe that couldn't
    // run.
    return untouched ? 0 : 1;
}
