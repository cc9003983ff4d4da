/*
 * Builds a throwaway folder tree before the first input and gives the fuzz targets paths inside
 * it. libFuzzer calls LLVMFuzzerInitialize once at startup, which creates the tree, points the
 * environment at it and registers its removal at exit. The functions in namespace fuzz derive
 * their paths from sandboxRoot, so they must not run before that.
 */
#include "fuzz/support/FuzzSandbox.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path sandboxRoot;
pid_t maker = 0;

void removeSandbox()
{
    std::error_code ignored;
    // A forked child inherits the exit handler and the path, and without this test it would delete
    // the folder under its parent.
    if (getpid() == maker)
        fs::remove_all(sandboxRoot, ignored);
}

void useFolder(char const* variable, fs::path const& folder)
{
    fs::create_directory(folder);
    // create_directory leaves the mode to the umask, while the XDG convention wants the runtime
    // folder closed to other users.
    fs::permissions(folder, fs::perms::owner_all);
    setenv(variable, folder.c_str(), 1);
}

/// A folder in memory where there is one, since the readers that save a file also sync it, many times a second.
fs::path temporaryFolder()
{
    std::error_code ignored;
    if (fs::is_directory("/dev/shm", ignored))
        return "/dev/shm";
    return fs::canonical(fs::temp_directory_path());
}

void enterSandbox()
{
    std::string folder = temporaryFolder() / "ruv-fuzz-XXXXXX";
    // mkdtemp overwrites the six X's in place, so folder names the real path from here on.
    if (!mkdtemp(folder.data()))
        throw std::system_error(errno, std::generic_category(), folder);
    sandboxRoot = folder;
    maker = getpid();
    std::atexit(removeSandbox);

    fs::create_directory(sandboxRoot / "scratch");
    useFolder("HOME", sandboxRoot / "home");
    useFolder("TMPDIR", sandboxRoot / "tmp");
    useFolder("XDG_RUNTIME_DIR", sandboxRoot / "run");
    for (char const* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        unsetenv(variable);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterSandbox();
    return 0;
}

namespace fuzz {

WispenString<wchar_t> const& scratchFolder()
{
    static WispenString<wchar_t> const folder((sandboxRoot / "scratch").wstring() + L"/");
    return folder;
}

WispenString<wchar_t> fileHolding(std::wstring_view name, std::uint8_t const* data, std::size_t size)
{
    fs::path const path = sandboxRoot / "scratch" / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
    return WispenString<wchar_t>(path.wstring());
}

std::pair<std::string_view, std::string_view> splitAtNul(std::uint8_t const* data, std::size_t size)
{
    std::string_view const all(reinterpret_cast<char const*>(data), size);
    std::size_t const nul = all.find('\0');
    if (nul == std::string_view::npos)
        return {all, {}};
    // "ab", NUL, "cd" gives "ab" and "cd"; any further NUL stays in the second part.
    return {all.substr(0, nul), all.substr(nul + 1)};
}

}  // namespace fuzz
