#include "ruv/misc/files/QvPaths.h"

#include "ruv/misc/config/ConfigLookups.h"
#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iShell.h"

namespace {

using Path = QvPaths::Path;

constexpr char kLocalProjectsPreference[] = "Local Projects";

/// `parent` ends with the separator, and so does the result.
Path subFolder(Path const& parent, Path const& name)
{
    return parent + name + OS().files().getSeparator();
}

bool createIfMissing(Path const& folder)
{
    return fileExists(folder) || OS().files().createDirectory(folder);
}

Path folderSetting(char const* name, Path const& fallback)
{
    return fromUTF8(GlobalConfig().getValue(name, toUTF8(fallback)));
}

Path userFolderOf(QvPaths::Layout const& layout, QvPaths::eUserFolder folder)
{
    using enum QvPaths::eUserFolder;
    switch (folder) {
    case lists:
        return layout.lists;
    case plugIns:
        return layout.plugIns;
    case devices:
        return layout.devices.user;
    case audioMixes:
        return layout.audioMixes;
    case databases:
        return layout.databases.user;
    case artResources:
        return layout.artResources;
    case effectTemplates:
        return layout.effectTemplates.user;
    case preferences:
        return layout.preferences.user;
    case luts:
        return layout.luts.user;
    case svgs:
        return layout.svgs.user;
    }
    return {};
}

QvPaths::Layout const& currentLayout()
{
    return QvPaths::instance().layout();
}

}  // namespace

QvPaths& QvPaths::instance()
{
    static NoDestructor<QvPaths> paths;
    return *paths;
}

QvPaths::QvPaths()
{
    initUserDataDir();
    initProjectsDirs();
    layout_.application = OS().files().getConfigLocation();
    initResourceDirs();
    layout_.editExtension = Qv::WStringFromAscii(config_string("edit_filename_ext", "ed5"));
    layout_.dottedEditExtension = L"." + layout_.editExtension;
    checkForQvprojMigration();
    buildPersistablePathList();
}

void QvPaths::initUserDataDir()
{
    layout_.userData = Qv::Application::instance().getUserDataDir();
    layout_.logs = Qv::Application::instance().getLogsDir();
    createIfMissing(layout_.userData);
    createIfMissing(layout_.logs);
}

void QvPaths::initProjectsDirs()
{
    layout_.defaultLocalProjects = subFolder(layout_.userData, L"Projects");
    createIfMissing(layout_.defaultLocalProjects);
    layout_.tempMedia = folderSetting("Temp Media Folder", joinPaths(layout_.userData, L"Media"));
    layout_.localProjects = prefs().getPreference(kLocalProjectsPreference, layout_.defaultLocalProjects);
    setCurrentProjectsDir(layout_.localProjects);

    Path const remote = folderSetting("Remote Projects", subFolder(layout_.userData, L"Repositories"));
    layout_.remoteProjects = joinPaths(remote, {});
}

void QvPaths::initResourceDirs()
{
    Path const& user = layout_.userData;
    Path const shared = OS().shell().getFolderLocation(iShell::eFolderLocation::sharedData) + L"quorivex/";
    auto const inBoth = [&](wchar_t const* name) { return ScopedFolder{user + name, shared + name}; };

    layout_.sharedResources = shared;
    layout_.plugIns = user + L"Plug-Ins/";
    layout_.lists = user + L"Lists/";
    layout_.audioMixes = shared + L"Audio Mixes/";
    layout_.artResources = shared + L"Images/";
    layout_.icons = shared + L"Icons/";
    layout_.shaders = shared + L"Shaders/";
    layout_.effectTemplates = inBoth(L"Effect Templates/");
    layout_.svgs = inBoth(L"Effect Templates/SVGs/");
    layout_.devices = inBoth(L"Devices/");
    layout_.preferences = inBoth(L"Preferences/");
    layout_.databases = inBoth(L"Databases/");
    layout_.luts = inBoth(L"LUTs/");
}

Path QvPaths::getUserFolder(eUserFolder folder, bool create) const
{
    Path path = userFolderOf(layout_, folder);
    if (create && !createIfMissing(path))
        Log("Unable to create folder '%s'\n", toUTF8(path).c_str());
    return path;
}

Path QvPaths::getTempMediaLocation(bool create) const
{
    Path path = joinPaths(layout_.tempMedia, L"Temp");
    if (create) {
        createIfMissing(layout_.tempMedia);
        createIfMissing(path);
    }
    return path;
}

void QvPaths::setLocalProjectsDir(Path const& folder)
{
    layout_.localProjects = folder;
    prefs().setPreference(kLocalProjectsPreference, folder);
}

void QvPaths::setCurrentProjectsDir(Path const& folder)
{
    if (folder.empty())
        return;
    layout_.projectsBase = tidyPath(folder);
    layout_.waveformData = subFolder(layout_.projectsBase, L"WaveformData");
    layout_.projectSpaceResources = subFolder(layout_.projectsBase, L"Resources");
    createIfMissing(layout_.projectSpaceResources);
}

Path QvPaths::initUserDataSubDir(wchar_t const* name) const
{
    Path const location = OS().shell().getFolderLocation(iShell::eFolderLocation::userData);
    Path const folder = subFolder(location, Qv::Application::instance().name()) + name;
    createIfMissing(folder);
    return folder + OS().files().getSeparator();
}

Path const& getEditFilenameExt(bool bare)
{
    return bare ? currentLayout().editExtension : currentLayout().dottedEditExtension;
}

bool isDefaultProjectsDir(Path const& folder)
{
    return comparePaths(folder, getDefaultLocalProjectsDir());
}

void setLocalProjectsDir(Path const& folder)
{
    QvPaths::instance().setLocalProjectsDir(folder);
}

bool setProjectsBaseDirectory(Path const& folder)
{
    WispenString<char> const given = toUTF8(folder);  // `folder` may be one of those about to change.
    QvPaths::instance().setCurrentProjectsDir(folder);
    Log("Setting project base directory %s\n", given.c_str());
    return true;
}

bool isRemoteProjectSpace()
{
    return getProjectsBaseDirectory().startsWith(currentLayout().remoteProjects.view());
}

Path getRoomsDir(Cookie project)
{
    return subFolder(subFolder(getProjectsBaseDirectory(), project.asWString()), L"Rooms");
}

Path const& waveformDataLocation()
{
    Path const& folder = getPeakDataDirectory();
    createIfMissing(folder);
    return folder;
}

Path getWaveformDataFileFor(Cookie asset)
{
    return waveformDataLocation() + convertCookie(asset, CookieType::audio, asset.subType()).asWString() + L".QWF";
}

Path getIconPath(Path const& name)
{
    return getIconsDirectory() + name;
}

Path getWipePatternsDirectory(iSettings::eType scope)
{
    return subFolder(getFXTemplatesDirectory(scope), L"Wipes");
}

Path getLUTDirectory(iSettings::eType scope)
{
    return currentLayout().luts.of(scope);
}

Path const& getDefaultLocalProjectsDir()
{
    return currentLayout().defaultLocalProjects;
}

Path const& getLocalProjectsDir()
{
    return currentLayout().localProjects;
}

Path const& getProjectsBaseDirectory()
{
    return currentLayout().projectsBase;
}

Path const& getProjectSpaceResourcesDir()
{
    return currentLayout().projectSpaceResources;
}

Path const& getPeakDataDirectory()
{
    return currentLayout().waveformData;
}

Path const& getPlugInDirectory()
{
    return currentLayout().plugIns;
}

Path const& getListsDirectory()
{
    return currentLayout().lists;
}

Path const& getAppPath()
{
    return currentLayout().application;
}

Path const& getDefaultMediaLocation()
{
    return currentLayout().tempMedia;
}

Path const& getLanguageFileDir()
{
    return currentLayout().sharedResources;
}

Path const& getAudioMixDirectory()
{
    return currentLayout().audioMixes;
}

Path const& getArtResourcesDirectory()
{
    return currentLayout().artResources;
}

Path const& getShadersDir()
{
    return currentLayout().shaders;
}

Path const& getIconsDirectory()
{
    return currentLayout().icons;
}

Path const& getPrefsDirectory(iSettings::eType scope)
{
    return currentLayout().preferences.of(scope);
}

Path const& getODBDirectory(iSettings::eType scope)
{
    return currentLayout().databases.of(scope);
}

Path const& getFXTemplatesDirectory(iSettings::eType scope)
{
    return currentLayout().effectTemplates.of(scope);
}

Path const& getSVGDirectory(iSettings::eType scope)
{
    return currentLayout().svgs.of(scope);
}

Path const& getDeviceDataDirectory(iSettings::eType scope)
{
    return currentLayout().devices.of(scope);
}
