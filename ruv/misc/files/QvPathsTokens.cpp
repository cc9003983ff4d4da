#include "ruv/misc/files/PathFunctions.h"
#include "ruv/misc/files/QvPaths.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

namespace {

using Path = QvPaths::Path;

/// Whether `path` is the folder or lies in it. "/d/proj" doesn't hold "/d/projects".
bool holds(Path const& folder, Path const& path)
{
    if (folder.empty() || !path.startsWith(folder.view()))
        return false;
    wchar_t const separator = OS().files().getSeparator();
    unsigned const end = folder.size();
    bool const isClosed = folder[end - 1] == separator || folder[end - 1] == L'/';  // Most end in '/' on any platform.
    return isClosed || end == path.size() || path[end] == separator;
}

}  // namespace

void QvPaths::buildPersistablePathList()
{
    // The order decides which token is written. Some, such as "<PEAK>", lie in an earlier one's folder and are only
    // read.
    tokens_ = {
        {layout_.localProjects, L"<LPROJ>"},
        {layout_.projectsBase, L"<PROJ>"},
        {layout_.projectSpaceResources, L"<PSRES>"},
        {layout_.luts.shared, L"<LUTS>"},
        {layout_.luts.user, L"<LUTU>"},
        {layout_.plugIns, L"<PLUG>"},
        {layout_.effectTemplates.shared, L"<FXTS>"},
        {layout_.effectTemplates.user, L"<FXTU>"},
        {layout_.logs, L"<LOGS>"},
        {layout_.devices.user, L"<DEVU>"},
        {layout_.devices.shared, L"<DEVS>"},
        {layout_.audioMixes, L"<AMIX>"},
        {layout_.preferences.shared, L"<PREF>"},
        {layout_.preferences.user, L"<PREFU>"},
        {layout_.databases.user, L"<ODBU>"},
        {layout_.databases.shared, L"<ODBS>"},
        {layout_.artResources, L"<ART>"},
        {layout_.icons, L"<ICON>"},
        {layout_.shaders, L"<SHDR>"},
        {layout_.waveformData, L"<PEAK>"},
        {layout_.lists, L"<LIST>"},
        {layout_.svgs.shared, L"<SVGS>"},
        {layout_.svgs.user, L"<SVGU>"},
        {layout_.application, L"<APP>"},
        {layout_.userData, L"<USER>"},
    };
}

WispenString<char> QvPaths::toPersistablePath(Path const& path) const
{
    for (auto const& [folder, token] : tokens_) {
        if (holds(folder, path))
            return toUTF8(token + path.substr(folder.size()));
    }
    return toUTF8(path);
}

Path QvPaths::fromPersistablePath(WispenString<char> const& text) const
{
    Path path = fromUTF8(text);
    for (auto const& [folder, token] : tokens_) {
        if (path.startsWith(token.view()))
            return joinPaths(folder, fixForeignOSFileName(path.substr(token.size())));
    }
    return path;
}
