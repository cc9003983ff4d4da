#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/files/FolderFunctions.h"
#include "ruv/misc/files/QvPaths.h"
#include "ruv/misc/tasks/SystemWatchdog.h"
#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"

#include <tuple>

namespace {

using Path = QvPaths::Path;

// Where a legacy installation lies. The names are the same on every platform.
constexpr wchar_t kLegacyInstallation[] = L"C:\\Qvproj";
constexpr wchar_t kLegacyFiles[] = L"C:\\Qvproj\\";
constexpr wchar_t kLegacyEffectTemplates[] = L"C:\\Qvproj\\Effect Templates\\";
constexpr wchar_t kLegacyArt[] = L"C:\\QvArt\\";

// Each half of the migration runs at every start until its marker has arrived.
constexpr wchar_t kProjectsMarker[] = L"Cookie.num";
constexpr wchar_t kSharedFilesMarker[] = L"film.dbt";

/// Copies what it can of a tree, and overwrites nothing.
void copyMissingFiles(Path const& source, Path const& pattern, Path const& target)
{
    constexpr bool kKeepExisting = true;
    std::ignore = copyDirectoryContentsTo(source, pattern, target, kKeepExisting);
}

void copyLegacyFolder(Path const& name, Path const& targetParent)
{
    Path const target = targetParent + name;
    std::ignore = OS().files().createDirectory(target);  // Also there already; if it can't be, no copy can go in.
    copyMissingFiles(kLegacyFiles + name, kAnyFileName, target);
}

Path companionOf(Path const& project)
{
    return L"G" + project.substr(1);
}

}  // namespace

void QvPaths::checkForQvprojMigration() const
{
    if (!fileExists(kLegacyInstallation))
        return;
    SystemWatchdog::LifeSupport const lifeSupport;

    Path const& projects = layout_.defaultLocalProjects;
    if (!fileExists(projects + kProjectsMarker)) {
        // The projects go first: a tree copy makes every sub-folder, and a project whose folder exists is skipped.
        copyQvprojProjects();
        copyMissingFiles(kLegacyFiles, L"last.version.used.txt", projects);
        copyMissingFiles(kLegacyFiles, kProjectsMarker, projects);
    }
    if (!fileExists(layout_.databases.shared + kSharedFilesMarker)) {
        LogBoth("Migrating from C:\\Qvproj to %s.  Please wait..", toUTF8(projects).c_str());
        copyQvprojSharedFiles();
    }
}

void QvPaths::copyQvprojProjects() const
{
    Path const& projects = layout_.defaultLocalProjects;
    for (auto const& folder : getDirectoryContents(kLegacyFiles, L"P*.*", kListBareNames | kListNoFiles)) {
        if (Qv::equalsIgnoringCase(folder.name.view(), L"Plug-ins") || fileExists(projects + folder.name))
            continue;
        copyLegacyFolder(folder.name, projects);
        copyLegacyFolder(companionOf(folder.name), projects);
    }
}

void QvPaths::copyQvprojSharedFiles() const
{
    copyMissingFiles(kLegacyArt, kAnyFileName, layout_.artResources);
    copyMissingFiles(kLegacyFiles, L"*.dbt", layout_.databases.shared);
    copyMissingFiles(kLegacyFiles, L"*.odb", layout_.databases.shared);
    copyMissingFiles(kLegacyFiles, L"*.prefs", layout_.preferences.shared);
    copyMissingFiles(kLegacyFiles, L"*.tmx", layout_.audioMixes);
    copyMissingFiles(kLegacyFiles, L"*.dat", layout_.devices.shared);
    copyMissingFiles(kLegacyFiles, L"*.tcm", layout_.devices.shared);
    copyMissingFiles(kLegacyFiles, L"devices.odb", layout_.devices.shared);
    copyMissingFiles(kLegacyFiles, L"*.ziredode", layout_.effectTemplates.shared);
    copyMissingFiles(kLegacyEffectTemplates, kAnyFileName, layout_.effectTemplates.shared);
}
