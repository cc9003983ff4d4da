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

void removeHome()
{
    std::error_code ignored;
    fs::remove_all(home, ignored);
}

void pointInto(char const* variable, fs::path const& folder)
{
    fs::create_directories(folder);
    setenv(variable, folder.c_str(), 1);
}

}  // namespace

fs::path enterTemporaryHome(bool keep)
{
    std::string folder = fs::temp_directory_path() / "ruv-tour-XXXXXX";
    if (!mkdtemp(folder.data()))
        throw std::system_error(errno, std::generic_category(), folder);
    home = folder;

    // Registered before the library makes its first static object, so that it runs after the last one's destructor.
    if (!keep)
        std::atexit(removeHome);

    pointInto("HOME", home);
    pointInto("TMPDIR", home / "tmp");
    pointInto("XDG_DATA_HOME", home / ".local/share");
    pointInto("XDG_CONFIG_HOME", home / ".config");
    pointInto("XDG_STATE_HOME", home / ".local/state");
    pointInto("XDG_CACHE_HOME", home / ".cache");
    pointInto("XDG_RUNTIME_DIR", home / "run");
    fs::permissions(home / "run", fs::perms::owner_all);
    return home;
}

void listFiles(fs::path const& folder)
{
    for (auto const& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            say("    %-52s %8ju bytes", fs::relative(entry.path(), folder).c_str(),
                static_cast<std::uintmax_t>(entry.file_size()));
    }
}

}  // namespace tour
