/*
 * Makes one temporary folder for the process tree and points the environment into it. The folder's
 * path lives in an environment variable, from which the other functions derive theirs, so a child
 * that inherits the variable finds the same folder and makes none.
 */
#include "tests/support/Sandbox.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace support {
namespace {

constexpr char kRootVariable[] = "RUV_TEST_SANDBOX";

/// The process that made the sandbox, and so removes it. A forked child must not.
pid_t maker = 0;

fs::path root()
{
    // Needs the variable, so `enterSandbox` must have run: a path can't be made from a null
    // pointer.
    return std::getenv(kRootVariable);
}

void useFolder(char const* variable, fs::path const& folder)
{
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all);
    setenv(variable, folder.c_str(), 1);
}

void removeSandbox()
{
    std::error_code ignored;
    // A forked child inherits the exit handler too, but has another process ID.
    if (getpid() == maker)
        fs::remove_all(root(), ignored);
}

}  // namespace

void enterSandbox()
{
    if (std::getenv(kRootVariable))
        return;

    std::string folder = fs::canonical(fs::temp_directory_path()) / "ruv-test-XXXXXX";
    // Replaces the X's in place, so `folder` holds the real path from here on.
    if (!mkdtemp(folder.data()))
        throw std::system_error(errno, std::generic_category(), folder);
    setenv(kRootVariable, folder.c_str(), 1);
    maker = getpid();
    std::atexit(removeSandbox);

    // Only now, since `scratchFolder` reads the variable set above.
    fs::create_directory(scratchFolder());
    useFolder("HOME", homeFolder());
    useFolder("TMPDIR", root() / "tmp");
    useFolder("XDG_RUNTIME_DIR", root() / "run");
    for (char const* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        unsetenv(variable);
}

fs::path homeFolder()
{
    return root() / "home";
}

fs::path scratchFolder()
{
    return root() / "scratch";
}

WispenString<wchar_t> scratchPath(std::wstring_view name)
{
    return WispenString<wchar_t>(scratchFolder().wstring().append(L"/").append(name));
}

}  // namespace support
