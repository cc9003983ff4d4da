#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iShell.h"
#include "ruv/platform/os/linux/SettingsStore.h"
#include "ruv/platform/os/linux/UserFolders.h"

#include <cstdio>
#include <filesystem>

#include <dlfcn.h>
#include <unistd.h>

namespace Qv::Platform {
namespace {

namespace fs = std::filesystem;

constexpr char kOwnSharedFolder[] = "share/quorivex";
constexpr wchar_t kUserSettingsFile[] = L"user-settings.db";
constexpr wchar_t kGlobalSettingsFile[] = L"global-settings.db";

fs::path libraryFile()
{
    Dl_info library{};
    std::error_code ignored;
    return dladdr(kOwnSharedFolder, &library) ? fs::canonical(library.dli_fname, ignored) : fs::path();
}

/// The library lies in <prefix>/lib, or in <prefix>/lib/<architecture>.
WispenString<wchar_t> findSharedData()
{
    fs::path prefix = libraryFile().parent_path().parent_path();
    std::error_code ignored;
    if (!fs::exists(prefix / kOwnSharedFolder, ignored) && fs::exists(prefix.parent_path() / kOwnSharedFolder, ignored))
        prefix = prefix.parent_path();
    return fromNativePath((prefix / "share/").native());
}

class Shell final : public iShell {
public:
    WispenString<wchar_t> getFolderLocation(eFolderLocation location) override
    {
        switch (location) {
        case eFolderLocation::desktop:
            return homeFolder() + L"Desktop/";
        case eFolderLocation::userData:
            return ensureFolder(baseFolder(eBaseFolder::data));
        case eFolderLocation::home:
            return homeFolder();
        case eFolderLocation::sharedData:
            return sharedData_;
        case eFolderLocation::localState:
            return ensureFolder(baseFolder(eBaseFolder::state));
        case eFolderLocation::music:
            return homeFolder() + L"Music/";
        case eFolderLocation::pictures:
            return homeFolder() + L"Pictures/";
        case eFolderLocation::videos:
            return homeFolder() + L"Videos/";
        case eFolderLocation::downloads:
            return homeFolder() + L"Downloads/";
        }
        return {};
    }

    WispenString<wchar_t> getUserName() override { return accountName(); }

    bool userIsAdministrator() override { return geteuid() == 0; }

    WispenString<wchar_t> getClipboardText() override
    {
        ScopedLock const held(clipboardLock_);
        return clipboard_;
    }

    bool setClipboardText(WispenString<wchar_t> const& text) override
    {
        ScopedLock const held(clipboardLock_);
        clipboard_ = text;
        return true;
    }

    void messageBox(WispenString<wchar_t> const& title, WispenString<wchar_t> const& text, eButtons, eIcon) override
    {
        std::fprintf(stderr, "%s: %s\n", toUTF8(title).c_str(), toUTF8(text).c_str());
        std::fflush(stderr);
    }

    Ptr<iSettings> getSettings(iSettings::eType scope) override
    {
        bool const forUser = scope == iSettings::eType::user;
        ScopedLock const held(settingsLock_);
        Ptr<iSettings>& store = forUser ? userSettings_ : globalSettings_;
        if (!store) {
            auto const folder = applicationFolder(eBaseFolder::config);
            store = makePtr<SettingsStore>(folder + (forUser ? kUserSettingsFile : kGlobalSettingsFile));
        }
        return store;
    }

private:
    WispenString<wchar_t> const sharedData_ = findSharedData();

    CriticalSection clipboardLock_;
    WispenString<wchar_t> clipboard_;

    CriticalSection settingsLock_;
    Ptr<iSettings> userSettings_;
    Ptr<iSettings> globalSettings_;
};

}  // namespace

iShell& nativeShell()
{
    static NoDestructor<Shell> shell;
    return *shell;
}

}  // namespace Qv::Platform
