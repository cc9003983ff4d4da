#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/platform/os/iSettings.h"

#include <cstdint>
#include <vector>

/// Where the application keeps its things on disk. Most callers want the free functions below.
///
/// The layout is worked out once, from `Qv::Application`, the shell, the settings and the preferences, so none of those
/// may use it. Any thread may read it, but there is no lock: whoever changes the projects folders keeps the others out.
///
/// The first use in a process, through any function below, loads the global settings and the editor's preferences, and
/// makes the user data, logs, projects and project space folders when they are missing.
class QvPaths {
public:
    using Path = WispenString<wchar_t>;

    enum class eUserFolder : std::int32_t {
        lists = 1,
        plugIns = 2,
        devices = 3,
        audioMixes = 4,  ///< Lies among the shared resources.
        databases = 5,
        artResources = 6,  ///< Lies among the shared resources.
        effectTemplates = 7,
        preferences = 8,
        luts = 9,
        svgs = 10,
    };

    /// A folder that the user has, and the shared resources too.
    struct ScopedFolder {
        Path user;
        Path shared;

        Path const& of(iSettings::eType scope) const { return scope == iSettings::eType::user ? user : shared; }
    };

    /// Each folder ends with the separator, except perhaps `localProjects` and `tempMedia`.
    struct Layout {
        Path userData;
        Path sharedResources;
        Path application;
        Path logs;
        Path tempMedia;

        Path localProjects;
        Path defaultLocalProjects;
        Path remoteProjects;
        Path projectsBase;  ///< The current projects space, which holds the next two.
        Path projectSpaceResources;
        Path waveformData;

        Path plugIns;
        Path lists;
        Path audioMixes;
        Path artResources;
        Path icons;
        Path shaders;
        ScopedFolder effectTemplates;
        ScopedFolder svgs;
        ScopedFolder devices;
        ScopedFolder preferences;
        ScopedFolder databases;
        ScopedFolder luts;

        Path editExtension;
        Path dottedEditExtension;
    };

    /// Made on first use, and never destroyed.
    static QvPaths& instance();

    /// Makes the user data, logs, default projects and project-space resources folders when they are missing, and
    /// copies in what a legacy installation has left.
    QvPaths();

    Layout const& layout() const noexcept { return layout_; }

    /// Empty for an unknown folder. `create` makes one level only, and logs a failure.
    Path getUserFolder(eUserFolder folder, bool create) const;

    /// "Temp" in the temporary media folder, without a final separator.
    Path getTempMediaLocation(bool create) const;

    /// Lasts, as the preference "Local Projects". The projects base follows it only at the next start.
    void setLocalProjectsDir(Path const& folder);

    /// Moves the projects base, and makes its resources folder. An empty path changes nothing.
    void setCurrentProjectsDir(Path const& folder);

    /// Makes `name`, which may be null, in the folder that has the application's name in the shell's user data
    /// location. Gives its path with a final separator.
    Path initUserDataSubDir(wchar_t const* name) const;

    // A stored path has a token such as "<LIST>" in place of a well-known folder, so that it stays good when the folder
    // moves. The tokens stand for the folders as they were at construction.

    /// UTF-8. The first listed folder that holds the path wins, not the longest. A path in none has no token.
    [[nodiscard]] WispenString<char> toPersistablePath(Path const& path) const;

    /// After a token, other platforms' separators become ours. Text without a known token is taken as it stands.
    [[nodiscard]] Path fromPersistablePath(WispenString<char> const& text) const;

    // Steps of the constructor, which nobody else need call. They run inside `instance()`, so they must not use the
    // free functions.

    void initUserDataDir();
    void initProjectsDirs();

    /// Copies what "C:\Qvproj" holds into the layout, and overwrites nothing. Failures aren't reported.
    void checkForQvprojMigration() const;

    /// Of that, the projects that the default projects folder lacks.
    void copyQvprojProjects() const;

    /// Makes the tokens stand for the folders as they are now.
    void buildPersistablePathList();

private:
    struct PathToken {
        Path folder;
        Path token;
    };

    void initResourceDirs();
    void copyQvprojSharedFiles() const;

    Layout layout_;
    std::vector<PathToken> tokens_;
};

// The folders of `QvPaths::instance()`. Each ends with the separator and isn't made by asking, unless it says
// otherwise. The references stay valid for good.

/// The setting "edit_filename_ext", or "ed5". Without `bare`, a dot comes first.
WispenString<wchar_t> const& getEditFilenameExt(bool bare);

// Projects

WispenString<wchar_t> const& getDefaultLocalProjectsDir();
[[nodiscard]] bool isDefaultProjectsDir(WispenString<wchar_t> const& folder);

/// As the user gave it, so perhaps without the final separator.
WispenString<wchar_t> const& getLocalProjectsDir();
void setLocalProjectsDir(WispenString<wchar_t> const& folder);

WispenString<wchar_t> const& getProjectsBaseDirectory();

/// `QvPaths::setCurrentProjectsDir`, with a line in the log. Always true.
bool setProjectsBaseDirectory(WispenString<wchar_t> const& folder);

/// Whether the projects base lies in the folder of the setting "Remote Projects".
[[nodiscard]] bool isRemoteProjectSpace();

WispenString<wchar_t> const& getProjectSpaceResourcesDir();
[[nodiscard]] WispenString<wchar_t> getRoomsDir(Cookie project);

/// Both give the waveform data folder. The second makes it when it is missing.
WispenString<wchar_t> const& getPeakDataDirectory();
WispenString<wchar_t> const& waveformDataLocation();

/// The file in `waveformDataLocation()` that is named after the audio form of the cookie.
[[nodiscard]] WispenString<wchar_t> getWaveformDataFileFor(Cookie asset);

// The user's own

WispenString<wchar_t> const& getPlugInDirectory();
WispenString<wchar_t> const& getListsDirectory();

/// The file service's configuration folder.
WispenString<wchar_t> const& getAppPath();

/// The setting "Temp Media Folder", or "Media" in the user data folder. No separator is added.
WispenString<wchar_t> const& getDefaultMediaLocation();

// Shared

/// The shared resources folder itself.
WispenString<wchar_t> const& getLanguageFileDir();
WispenString<wchar_t> const& getAudioMixDirectory();
WispenString<wchar_t> const& getArtResourcesDirectory();
WispenString<wchar_t> const& getShadersDir();
WispenString<wchar_t> const& getIconsDirectory();
[[nodiscard]] WispenString<wchar_t> getIconPath(WispenString<wchar_t> const& name);

// The user's for `iSettings::eType::user`, and else the shared one

WispenString<wchar_t> const& getPrefsDirectory(iSettings::eType scope);
WispenString<wchar_t> const& getODBDirectory(iSettings::eType scope);
WispenString<wchar_t> const& getFXTemplatesDirectory(iSettings::eType scope);
WispenString<wchar_t> const& getSVGDirectory(iSettings::eType scope);
WispenString<wchar_t> const& getDeviceDataDirectory(iSettings::eType scope);
[[nodiscard]] WispenString<wchar_t> getLUTDirectory(iSettings::eType scope);
[[nodiscard]] WispenString<wchar_t> getWipePatternsDirectory(iSettings::eType scope);
