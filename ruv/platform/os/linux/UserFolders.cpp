/*
 * Works out the user's name and folders, taking the environment first and the password database
 * second. The application's folder builds on a base folder, which falls back to a place in the
 * home folder. Paths are joined by plain appending, which works because each folder ends in a
 * slash.
 */
#include "ruv/platform/os/linux/UserFolders.h"

#include "ruv/platform/base/Application.h"
#include "ruv/platform/os/NativePath.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Qv::Platform {
namespace {

struct Account {
    std::string name;
    std::string home;
};

Account currentAccount()
{
    constexpr std::size_t kRoomForTexts = 64 * 1024;
    std::vector<char> texts(kRoomForTexts);
    passwd record{};
    passwd* found = nullptr;
    // The record's strings point into `texts`, so they are copied into the Account before that
    // buffer goes. `found` stays null both on an error and when the user has no entry.
    getpwuid_r(geteuid(), &record, texts.data(), texts.size(), &found);
    return found ? Account{found->pw_name, found->pw_dir} : Account{std::to_string(geteuid()), "/"};
}

WispenString<wchar_t> asFolder(std::string_view path)
{
    WispenString<wchar_t> folder = fromNativePath(path);
    if (!path.ends_with('/'))
        folder += L'/';
    return folder;
}

/// A relative path counts as none: it would move with the working folder.
std::optional<WispenString<wchar_t>> folderInVariable(char const* variable)
{
    char const* const path = std::getenv(variable);
    // The test of the first character also turns away an empty value.
    if (!path || *path != '/')
        return std::nullopt;
    return asFolder(path);
}

WispenString<wchar_t> variableOrInHome(char const* variable, wchar_t const* inHome)
{
    auto const folder = folderInVariable(variable);
    return folder ? *folder : homeFolder() + inHome;
}

}  // namespace

WispenString<wchar_t> accountName()
{
    return fromNativePath(currentAccount().name);
}

WispenString<wchar_t> homeFolder()
{
    auto const folder = folderInVariable("HOME");
    return folder ? *folder : asFolder(currentAccount().home);
}

WispenString<wchar_t> baseFolder(eBaseFolder kind)
{
    switch (kind) {
    case eBaseFolder::data:
        return variableOrInHome("XDG_DATA_HOME", L".local/share/");
    case eBaseFolder::config:
        return variableOrInHome("XDG_CONFIG_HOME", L".config/");
    case eBaseFolder::state:
        return variableOrInHome("XDG_STATE_HOME", L".local/state/");
    }
    return {};
}

WispenString<wchar_t> applicationFolder(eBaseFolder kind)
{
    return baseFolder(kind) + Application::instance().name() + L'/';
}

WispenString<wchar_t> ensureFolder(WispenString<wchar_t> folder)
{
    std::string const path = toNativePath(folder);
    if (access(path.c_str(), F_OK) != 0) {
        // "/a/b/" makes "/a" and then "/a/b"; starting at 1 skips the root. Text after the last
        // slash is not made, so the argument must end in one. Parents that exist merely make mkdir
        // fail.
        for (auto end = path.find('/', 1); end != path.npos; end = path.find('/', end + 1))
            mkdir(path.substr(0, end).c_str(), S_IRWXU);
    }
    return folder;
}

}  // namespace Qv::Platform
