/*
 * Gives the process a home folder of its own by creating one and setting environment variables to
 * paths inside it. The folder's path and the `keep` choice stay in file-scope variables, because
 * the exit handler that lists and removes the folder takes no arguments.
 */
#include "Home.h"

#include "Console.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace tour {
namespace {

fs::path home;
bool keepHome = false;

void listFiles()
{
    say("tour: wrote these files in %s%s", home.c_str(), keepHome ? "" : ", which is now removed");
    std::error_code failure;
    // A failed step sets `failure`, which ends the walk.
    for (auto it = fs::recursive_directory_iterator(home, failure);
         !failure && it != fs::recursive_directory_iterator(); it.increment(failure)) {
        std::error_code unknown;
        if (it->is_regular_file(unknown))
            say("    %-52s %8ju bytes", fs::relative(it->path(), home).c_str(),
                static_cast<std::uintmax_t>(it->file_size(unknown)));
    }
}

void leaveHome()
{
    // The listing has to come before the removal, or there would be nothing left to list.
    listFiles();
    if (!keepHome) {
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }
}

void pointInto(char const* variable, fs::path const& folder)
{
    fs::create_directories(folder);
    setenv(variable, folder.c_str(), 1);
}

}  // namespace

fs::path enterTemporaryHome(bool keep)
{
    // Made before TMPDIR changes below, since temp_directory_path reads that variable.
    std::string folder = fs::temp_directory_path() / "ruv-tour-XXXXXX";
    if (!mkdtemp(folder.data()))
        throw std::system_error(errno, std::generic_category(), folder);
    home = folder;
    keepHome = keep;

    // Registered before the library makes its first object on first use, so that it runs after the last one's
    // destructor: the cookie jar saves its number as it ends.
    std::atexit(leaveHome);

    pointInto("HOME", home);
    pointInto("TMPDIR", home / "tmp");
    pointInto("XDG_DATA_HOME", home / ".local/share");
    pointInto("XDG_CONFIG_HOME", home / ".config");
    pointInto("XDG_STATE_HOME", home / ".local/state");
    pointInto("XDG_CACHE_HOME", home / ".cache");
    pointInto("XDG_RUNTIME_DIR", home / "run");
    // The XDG rules want the runtime folder open to its owner alone, so this replaces the default
    // permissions.
    fs::permissions(home / "run", fs::perms::owner_all);
    return home;
}

}  // namespace tour
