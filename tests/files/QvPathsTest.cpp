#include "ruv/misc/files/QvPaths.h"

#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/files/FolderFunctions.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/base/TextEncoding.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ForwardingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/ScratchSharedData.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <set>
#include <string>

namespace {

using Path = QvPaths::Path;
using eUserFolder = QvPaths::eUserFolder;
using support::scratchPath;

constexpr auto kUser = iSettings::eType::user;
constexpr auto kShared = iSettings::eType::global;

class QvPathsTest : public testing::Test {
protected:
    support::ScratchSharedData sharedData;
    Path const user = Qv::Application::instance().getUserDataDir();
    Path const shared = scratchPath(L"share/quorivex/");
};

TEST_F(QvPathsTest, LaysOutANewAccount)
{
    std::pair<Path, Path> const answers[] = {
        {getEditFilenameExt(true), L"ed5"},
        {getEditFilenameExt(false), L".ed5"},
        {getDefaultLocalProjectsDir(), user + L"Projects/"},
        {getLocalProjectsDir(), user + L"Projects/"},
        {getProjectsBaseDirectory(), user + L"Projects/"},
        {getDefaultMediaLocation(), user + L"Media"},
        {getPlugInDirectory(), user + L"Plug-Ins/"},
        {getListsDirectory(), user + L"Lists/"},
        {getAppPath(), OS().files().getConfigLocation()},
        {getLanguageFileDir(), shared},
        {getAudioMixDirectory(), shared + L"Audio Mixes/"},
        {getArtResourcesDirectory(), shared + L"Images/"},
        {getShadersDir(), shared + L"Shaders/"},
        {getIconPath(L"cut.png"), shared + L"Icons/cut.png"},
        {getPrefsDirectory(kUser), user + L"Preferences/"},
        {getPrefsDirectory(iSettings::eType{7}), shared + L"Preferences/"},
        {getODBDirectory(kShared), shared + L"Databases/"},
        {getSVGDirectory(kUser), user + L"Effect Templates/SVGs/"},
        {getDeviceDataDirectory(kShared), shared + L"Devices/"},
        {getLUTDirectory(kUser), user + L"LUTs/"},
        {getWipePatternsDirectory(kShared), shared + L"Effect Templates/Wipes/"},
    };
    for (auto const& [actual, expected] : answers)
        EXPECT_EQ(actual, expected);

    EXPECT_TRUE(fileExists(user + L"Projects/Resources"));
    EXPECT_FALSE(fileExists(user + L"Lists"));
    EXPECT_TRUE(isDefaultProjectsDir(user + L"Projects"));
    EXPECT_FALSE(isRemoteProjectSpace());
}

TEST_F(QvPathsTest, FollowsTheSettings)
{
    GlobalConfig().setValue("edit_filename_ext", "cut");
    GlobalConfig().setValue("Temp Media Folder", toUTF8(scratchPath(L"m\u00e9dia")));
    GlobalConfig().setValue("Remote Projects", toUTF8(scratchPath(L"remote")));

    EXPECT_EQ(getEditFilenameExt(false), L".cut");
    EXPECT_FALSE(fileExists(QvPaths::instance().getTempMediaLocation(false)));
    EXPECT_EQ(QvPaths::instance().getTempMediaLocation(true), scratchPath(L"m\u00e9dia/Temp"));
    EXPECT_TRUE(fileExists(scratchPath(L"m\u00e9dia/Temp")));

    setProjectsBaseDirectory(scratchPath(L"remote/film"));
    EXPECT_TRUE(isRemoteProjectSpace());
    setProjectsBaseDirectory(scratchPath(L"remote2"));
    EXPECT_FALSE(isRemoteProjectSpace());
}

TEST_F(QvPathsTest, MakesUserFoldersOnRequest)
{
    QvPaths const& paths = QvPaths::instance();
    Path const numbered[] = {{},
                             user + L"Lists/",
                             user + L"Plug-Ins/",
                             user + L"Devices/",
                             shared + L"Audio Mixes/",
                             user + L"Databases/",
                             shared + L"Images/",
                             user + L"Effect Templates/",
                             user + L"Preferences/",
                             user + L"LUTs/",
                             user + L"Effect Templates/SVGs/",
                             {}};
    int number = 0;
    for (Path const& expected : numbered)
        EXPECT_EQ(paths.getUserFolder(eUserFolder{number++}, false), expected);
    EXPECT_FALSE(fileExists(user + L"Lists"));

    support::CapturedLog log;
    EXPECT_TRUE(fileExists(paths.getUserFolder(eUserFolder::lists, true)));
    Path const orphan = paths.getUserFolder(eUserFolder::svgs, true);
    EXPECT_EQ(log.take(), ("Unable to create folder '" + toUTF8(orphan) + "'\n").c_str());

    EXPECT_EQ(paths.initUserDataSubDir(L"Cache"), user + L"Cache/");
    EXPECT_TRUE(fileExists(user + L"Cache"));
    EXPECT_EQ(paths.initUserDataSubDir(nullptr), user + L"/");
}

TEST_F(QvPathsTest, MovesTheProjectsBaseButNotItsToken)
{
    Path const base = scratchPath(L"base");
    createDirectories(base);
    support::CapturedLog log;
    EXPECT_TRUE(setProjectsBaseDirectory(base));
    EXPECT_TRUE(setProjectsBaseDirectory({}));
    EXPECT_EQ(log.take(),
              ("Setting project base directory " + toUTF8(base) + "\nSetting project base directory \n").c_str());

    EXPECT_EQ(getProjectSpaceResourcesDir(), base + L"/Resources/");
    EXPECT_TRUE(fileExists(getProjectSpaceResourcesDir()));
    EXPECT_EQ(getRoomsDir(Cookie("PZ0Z0009", true)), base + L"/PZ0Z0009/Rooms/");
    EXPECT_FALSE(fileExists(getPeakDataDirectory()));
    EXPECT_EQ(getWaveformDataFileFor(Cookie("VZ2Z0009", true)), base + L"/WaveformData/SZ2Z0009.QWF");
    EXPECT_TRUE(fileExists(getPeakDataDirectory()));
    EXPECT_EQ(QvPaths::instance().fromPersistablePath("<PROJ>"), user + L"Projects/");
}

TEST_F(QvPathsTest, TakesUpANewLocalProjectsFolderAtTheNextStart)
{
    setLocalProjectsDir(L"/d/proj");
    EXPECT_EQ(getLocalProjectsDir(), L"/d/proj");
    EXPECT_EQ(getProjectsBaseDirectory(), user + L"Projects/");
    EXPECT_EQ(prefs().getPreference("Local Projects", ""), "/d/proj");
    EXPECT_EQ(QvPaths().layout().projectsBase, L"/d/proj/");
}

TEST_F(QvPathsTest, WritesTheFirstListedTokenAndReadsThemAll)
{
    struct Case {
        char const* token;
        Path folder;
        char const* writtenAs = token;
    };
    Case const cases[] = {
        {"<LPROJ>", user + L"Projects/"},
        {"<PROJ>", user + L"Projects/", "<LPROJ>"},
        {"<PSRES>", user + L"Projects/Resources/", "<LPROJ>Resources/"},
        {"<PEAK>", user + L"Projects/WaveformData/", "<LPROJ>WaveformData/"},
        {"<LUTS>", shared + L"LUTs/"},
        {"<LUTU>", user + L"LUTs/"},
        {"<PLUG>", user + L"Plug-Ins/"},
        {"<FXTS>", shared + L"Effect Templates/"},
        {"<FXTU>", user + L"Effect Templates/"},
        {"<SVGS>", shared + L"Effect Templates/SVGs/", "<FXTS>SVGs/"},
        {"<SVGU>", user + L"Effect Templates/SVGs/", "<FXTU>SVGs/"},
        {"<LOGS>", Qv::Application::instance().getLogsDir()},
        {"<DEVU>", user + L"Devices/"},
        {"<DEVS>", shared + L"Devices/"},
        {"<AMIX>", shared + L"Audio Mixes/"},
        {"<PREF>", shared + L"Preferences/"},
        {"<PREFU>", user + L"Preferences/"},
        {"<ODBU>", user + L"Databases/"},
        {"<ODBS>", shared + L"Databases/"},
        {"<ART>", shared + L"Images/"},
        {"<ICON>", shared + L"Icons/"},
        {"<SHDR>", shared + L"Shaders/"},
        {"<LIST>", user + L"Lists/"},
        {"<APP>", OS().files().getConfigLocation()},
        {"<USER>", user},
    };
    QvPaths const& paths = QvPaths::instance();
    for (Case const& each : cases) {
        SCOPED_TRACE(each.token);
        WispenString<char> const token = each.token;
        EXPECT_EQ(paths.fromPersistablePath(token), each.folder);
        EXPECT_EQ(paths.fromPersistablePath(token + "a\\\xc3\xa9"), each.folder + L"a/\u00e9");
        EXPECT_EQ(paths.toPersistablePath(each.folder + L"\u00e9"), WispenString<char>(each.writtenAs) + "\xc3\xa9");
    }
}

TEST_F(QvPathsTest, ReplacesOnlyAWholeLeadingFolder)
{
    prefs().setPreference("Local Projects", "/d/proj");
    QvPaths const paths;
    for (auto const& [path, text] : {std::pair(L"/d/proj/x/d/proj/y", "<LPROJ>/x/d/proj/y"),
                                     {L"/d/projects/x", "/d/projects/x"},
                                     {L"/D/proj/a\\b", "/D/proj/a\\b"},
                                     {L"<NONE>a\\b", "<NONE>a\\b"},
                                     {L"", ""}}) {
        EXPECT_EQ(paths.toPersistablePath(path), text);
        EXPECT_EQ(paths.fromPersistablePath(text), path);
    }
    EXPECT_EQ(paths.toPersistablePath(L"/d/proj"), "<LPROJ>");

    prefs().setPreference("Local Projects", "");
    EXPECT_EQ(QvPaths().toPersistablePath(L"/x"), "/x");
}

TEST_F(QvPathsTest, AFolderThatEndsInASlashIsWholeWhateverTheSeparator)
{
    struct BackslashFiles final : support::ForwardingFiles {
        wchar_t getSeparator() override { return L'\\'; }
    };
    QvPaths const paths;
    BackslashFiles const files;
    EXPECT_EQ(paths.toPersistablePath(user + L"Lists/cuts"), "<LIST>cuts");
}

/// Shows the scratch folder's "C" as the drive "C:".
class DriveC final : public support::ForwardingFiles {
public:
    static Path map(Path const& path)
    {
        return path.startsWith(L"C:") ? scratchPath(L"C") + path.substr(2).substitute(L"\\", L"/") : path;
    }

    bool fileExists(Path const& path) override { return ForwardingFiles::fileExists(map(path)); }
    [[nodiscard]] eCopyResult copyFile(Path const& source, Path const& target, bool keepExisting,
                                       ProgressCallback progress) override
    {
        return ForwardingFiles::copyFile(map(source), target, keepExisting, std::move(progress));
    }
    void getDirectoryContents(Path const& pattern, std::vector<DirectoryItem>& items, bool files, bool folders) override
    {
        ForwardingFiles::getDirectoryContents(map(pattern), items, files, folders);
    }
};

class QvPathsMigration : public QvPathsTest {
protected:
    using Files = std::set<Path>;

    void TearDown() override { Shutdown::executeCallbacks(Shutdown::eExitType::normal); }

    static void install(Files const& files)
    {
        for (Path const& file : files)
            support::writeFile(DriveC::map(L"C:/" + file), "legacy");
    }

    static Files filesIn(Path const& folder)
    {
        Files files;
        for (auto const& file : getDirectoryContents(folder, kAnyFileName, kListRecursively | kListNoFolders))
            files.insert(file.name.substr(folder.size()));
        return files;
    }

    DriveC drive;
    Path const projects = user + L"Projects/";
};

TEST_F(QvPathsMigration, CopiesNewProjectsWithTheirCompanionsUntilTheMarkerIsThere)
{
    install({L"Qvproj/Cookie.num", L"Qvproj/last.version.used.txt", L"Qvproj/P1/edit", L"Qvproj/P1/Rooms/room",
             L"Qvproj/G1/group", L"Qvproj/P2/old", L"Qvproj/PLUG-INS/plug", L"Qvproj/Other/file"});
    support::writeFile(projects + L"P2/mine", "");
    support::writeFile(projects + L"last.version.used.txt", "mine");
    Files const expected = {L"Cookie.num", L"last.version.used.txt", L"P1/edit", L"P1/Rooms/room", L"G1/group",
                            L"P2/mine"};

    QvPaths::instance();
    EXPECT_EQ(filesIn(projects), expected);
    EXPECT_EQ(support::readFile(projects + L"last.version.used.txt"), "mine");

    install({L"Qvproj/P3/late"});
    QvPaths const nextStart;
    EXPECT_EQ(filesIn(projects), expected);
    nextStart.copyQvprojProjects();
    EXPECT_TRUE(fileExists(projects + L"P3/late"));
}

TEST_F(QvPathsMigration, SortsTheSharedFilesByKindUntilTheMarkerIsThere)
{
    for (wchar_t const* name :
         {L"Images", L"Databases", L"Preferences", L"Audio Mixes", L"Devices", L"Effect Templates"})
        createDirectories(shared + name);
    install({L"QvArt/logo", L"Qvproj/film.dbt", L"Qvproj/a.odb", L"Qvproj/devices.odb", L"Qvproj/a.prefs",
             L"Qvproj/a.tmx", L"Qvproj/a.dat", L"Qvproj/a.tcm", L"Qvproj/a.ziredode", L"Qvproj/Effect Templates/fx"});
    Files const expected = {L"Images/logo",
                            L"Databases/film.dbt",
                            L"Databases/a.odb",
                            L"Databases/devices.odb",
                            L"Preferences/a.prefs",
                            L"Audio Mixes/a.tmx",
                            L"Devices/a.dat",
                            L"Devices/a.tcm",
                            L"Devices/devices.odb",
                            L"Effect Templates/fx",
                            L"Effect Templates/a.ziredode"};

    support::CapturedLog log;
    QvPaths::instance();
    EXPECT_EQ(filesIn(shared), expected);
    EXPECT_NE(log.take().find(("Migrating from C:\\Qvproj to " + toUTF8(projects) + ".  Please wait..").view()),
              std::string::npos);

    install({L"Qvproj/late.dat"});
    QvPaths const nextStart;
    EXPECT_EQ(filesIn(shared), expected);
}

}  // namespace
