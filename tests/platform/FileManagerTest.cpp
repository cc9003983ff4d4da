/*
 * Tests the file manager that OS() hands out by working on real files in a scratch folder and
 * comparing what it reports with what std::filesystem sees. The small helpers at the top turn a
 * listing into one line of text, so a single comparison covers which names came back and in what
 * order. Copy and move tests share a fixture with a large source and a small target, and most
 * failure cases end by checking that neither has changed. The last tests register a provider
 * backed by a scratch file and reach it through names that begin with "Virtual:".
 */
#include "ruv/platform/base/Application.h"
#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileProvider.h"

#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <algorithm>
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Copy = iFileManager::eCopyResult;
using Path = WispenString<wchar_t>;
using support::readFile;
using support::scratchFolder;
using support::scratchPath;
using support::writeFile;

iFileManager& files()
{
    return OS().files();
}

std::vector<iFileManager::DirectoryItem> list(std::wstring_view pattern, bool wantFiles = true, bool wantFolders = true)
{
    std::vector<iFileManager::DirectoryItem> items;
    files().getDirectoryContents(scratchPath(pattern), items, wantFiles, wantFolders);
    return items;
}

/// The names, each followed by a blank.
Path names(std::wstring_view pattern = L"*", bool wantFiles = true, bool wantFolders = true)
{
    // An empty listing gives an empty text, and two entries a and b give "a b ", with the blank
    // after the last name too. Expected texts must end in that blank.
    Path joined;
    for (auto const& item : list(pattern, wantFiles, wantFolders))
        joined += item.name + L' ';
    return joined;
}

TEST(FileManager, PatternsKnowStarAndQuestionMarkOnly)
{
    for (auto const* name : {L"b.txt", L"P0001", L"P2.ed5", L"[b].txt", L"a.tar.gz", L".rc", L"\u00E9.txt"})
        writeFile(scratchPath(name), "");

    // "*.*" must also find P0001, which has no dot. "p*" finds nothing because case counts,
    // "[b].txt" is plain text and not a set of characters, and "*.tar" fails on a.tar.gz because a
    // pattern has to reach the end of the name. An empty pattern matches no entry.
    for (auto const& [pattern, expected] : std::initializer_list<std::pair<wchar_t const*, wchar_t const*>>{
             {L"*.*", L".rc P0001 P2.ed5 [b].txt a.tar.gz b.txt \u00E9.txt "},
             {L"P*.*", L"P0001 P2.ed5 "},
             {L"p*", L""},
             {L"?.txt", L"b.txt \u00E9.txt "},
             {L"[b].txt", L"[b].txt "},
             {L"*a*.?z", L"a.tar.gz "},
             {L"*01**", L"P0001 "},
             {L"*.tar", L""},
             {L"", L""},
             {L"missing/*", L""},
         }) {
        EXPECT_EQ(names(pattern), expected) << pattern;
    }
}

/// What a pattern means, written the slow and plain way.
bool matchesByModel(std::wstring_view name, std::wstring_view pattern)
{
    // With the pattern used up, only a used-up name matches; this keeps "*.tar" from accepting
    // a.tar.gz.
    if (pattern.empty())
        return name.empty();
    // A star either stands for nothing and is dropped, or takes one character and stays. For "ab"
    // and "*b", dropping it compares "ab" with "b" and fails; taking 'a' leaves "b" and "*b",
    // where dropping it succeeds.
    if (pattern.front() == L'*')
        return matchesByModel(name, pattern.substr(1)) || (!name.empty() && matchesByModel(name.substr(1), pattern));
    // The test for an empty name comes first because substr(1) on an empty view throws.
    return !name.empty() && (pattern.front() == L'?' || pattern.front() == name.front()) &&
           matchesByModel(name.substr(1), pattern.substr(1));
}

/// Every text of up to `longest` characters from `alphabet`, the empty one included.
std::vector<Path> allTexts(std::wstring_view alphabet, std::size_t longest)
{
    // The list is its own work queue: each text short enough is extended by each character, and
    // the results join the end to be extended in turn. Two characters and a longest of 2 give 1 +
    // 2 + 4 = 7 texts.
    std::vector<Path> texts{L""};
    // An index is used because push_back may move the elements, which would invalidate an iterator
    // or a reference held across the inner loop.
    for (std::size_t shorter = 0; shorter < texts.size(); ++shorter) {
        if (texts[shorter].size() < longest) {
            for (wchar_t const character : alphabet)
                texts.push_back(texts[shorter] + character);
        }
    }
    return texts;
}

// Compares the listing with the recursive model on 37 names (1 + 3 + 9 + 27 texts, less three that
// can't be files) and 341 patterns (1 + 4 + 16 + 64 + 256).
TEST(FileManager, PatternsAgreeWithAModelOnEveryShortNameAndPattern)
{
    std::vector<Path> names = allTexts(L".ab", 3);
    std::vector<Path> const patterns = allTexts(L"*.?a", 4);
    // An empty name can't be created, and "." and ".." already mean the folder itself and its
    // parent.
    std::erase_if(names, [](Path const& name) { return name.empty() || name == L"." || name == L".."; });
    for (Path const& name : names)
        writeFile(scratchPath(name.view()), "");
    // allTexts yields shorter texts first, so "b" precedes "aa". Sorting brings the names into the
    // listing's order, which the joined text depends on.
    std::ranges::sort(names);

    for (Path const& pattern : patterns) {
        // A pattern ending in ".*" also accepts names without any dot. For "a*.*" and the name
        // "ab" the plain model fails for want of a dot, so the last two characters are cut and
        // "a*" matches. A name that has a dot gets no such second chance.
        bool const anyExtension = pattern.endsWith(L".*");
        Path expected;
        for (Path const& name : names) {
            if (matchesByModel(name.view(), pattern.view()) ||
                (anyExtension && !name.contains(L'.') &&
                 matchesByModel(name.view(), pattern.view().substr(0, pattern.size() - 2))))
                expected += name + L' ';
        }
        // The qualifier is needed because the local vector hides the helper function of the same
        // name.
        ASSERT_EQ(::names(pattern.view()), expected) << pattern.c_str();
    }
}

// Checks the names, attributes, sizes and times of a hidden file, a folder, a file whose name
// isn't valid UTF-8, a link to a folder and a link to nothing.
TEST(FileManager, ListingsDescribeFilesFoldersAndLinks)
{
    writeFile(scratchPath(L".hidden"), "12345");
    writeFile(scratchPath(L"folder/inner"), "");
    // The byte E9 alone isn't valid UTF-8, so it travels as the lone surrogate DCE9 (DC00 + E9)
    // and has to become the same byte again on disk, which the check for "latin\xE9" below proves.
    writeFile(scratchPath(L"latin\xDCE9"), "1");
    fs::create_symlink("folder", scratchFolder() / "to-folder");
    fs::create_symlink("nowhere", scratchFolder() / "to-nothing");
    // A link is sorted by what it leads to: the one to a folder counts as a folder, the dangling
    // one as a file.
    EXPECT_EQ(names(L"*", true, false), L".hidden latin\xDCE9 to-nothing ");
    EXPECT_EQ(names(L"*", false, true), L"folder to-folder ");
    EXPECT_TRUE(fs::exists(scratchFolder() / "latin\xE9"));

    using enum iFileManager::eAttribute;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> described;
    for (auto const& item : list(L"*")) {
        described.emplace_back(item.attributes, item.size);
        // The slash at the end must not change the answer, not even for a plain file or a dangling
        // link.
        EXPECT_EQ(files().getFileAttributes(scratchPath(item.name.view()) + L'/'), item.attributes);
        EXPECT_NEAR(item.time / iFile::kTimeUnitsPerSecond, std::time(nullptr), 3600);
    }
    // The rows follow the listing's order: .hidden, folder, the latin name, to-folder, to-nothing.
    // Links report size 0, not the length of the path they store.
    EXPECT_EQ(described, (decltype(described){{fileAttribute | hiddenAttribute, 5},
                                              {folderAttribute, 0},
                                              {fileAttribute, 1},
                                              {folderAttribute | linkAttribute, 0},
                                              {fileAttribute | linkAttribute, 0}}));
    EXPECT_EQ(files().getRealPath(scratchPath(L"to-folder/./")), scratchPath(L"folder"));

    // The second call must append to the vector and leave the first result alone, hence two items
    // with "inner" at index 1.
    auto items = list(L"to-n*");
    files().getDirectoryContents(scratchPath(L"folder/*"), items, true, true);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].name, L"inner");
}

// Creating needs an existing parent and a free name; deleting takes a file, a link or an empty
// folder. A slash at the end is accepted for folders and for a link to one, but not for a plain
// file.
TEST(FileManager, MakesOneLevelAndDeletesOneEntry)
{
    EXPECT_FALSE(files().createDirectory(scratchPath(L"a/b/")));
    EXPECT_TRUE(files().createDirectory(scratchPath(L"a/")));
    EXPECT_FALSE(files().createDirectory(scratchPath(L"a")));
    auto const file = writeFile(scratchPath(L"a/file"), "123");
    fs::create_symlink("a", scratchFolder() / "link");
    EXPECT_TRUE(files().isFolderWritable(scratchPath(L"a/")));
    EXPECT_FALSE(files().isFolderWritable(file));

    EXPECT_FALSE(files().deleteFile(scratchPath(L"a/")));
    EXPECT_FALSE(files().deleteFile(file + L'/'));
    // Deletes the link itself although the slash would normally lead through it; the file inside
    // the folder must still have its 3 bytes afterwards.
    EXPECT_TRUE(files().deleteFile(scratchPath(L"link/")));
    EXPECT_EQ(files().getFileSize(file), 3u);
    EXPECT_TRUE(files().deleteFile(file));
    EXPECT_FALSE(files().fileExists(file));
    EXPECT_TRUE(files().deleteFile(scratchPath(L"a/")));
    EXPECT_EQ(names(), L"");
}

// Taking permission away clears all three write bits (0666 to 0444), while giving it back sets
// just the owner's (0444 to 0644), so a round trip doesn't restore the old mode.
TEST(FileManager, GivesWritePermissionToTheOwnerAlone)
{
    auto const file = writeFile(scratchPath(L"file"), "");
    fs::permissions(toNativePath(file), fs::perms(0666));
    EXPECT_TRUE(files().setWritable(file, false));
    EXPECT_EQ(fs::status(toNativePath(file)).permissions(), fs::perms(0444));
    EXPECT_TRUE(files().setWritable(file, true));
    EXPECT_EQ(fs::status(toNativePath(file)).permissions(), fs::perms(0644));
    EXPECT_FALSE(files().setWritable(scratchPath(L"missing"), true));
}

// Gives each test a fresh source of 700,003 bytes and a target that holds "old", so that a touched
// target is easy to tell from an untouched one.
class FileTransfer : public testing::Test {
protected:
    void expectNothingChanged() const
    {
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print 700,000 characters.
        EXPECT_TRUE(readFile(source) == contents);
        EXPECT_EQ(readFile(target), "old");
        // Folders are left out, so a test may add one. A temporary file left beside the target
        // would show up here as an extra name.
        EXPECT_EQ(names(L"*", true, false), L"source target ");
    }

    // Must be declared before source, whose initializer writes these bytes: members are built in
    // order of declaration. The different ending reveals a copy that loses its last piece.
    std::string const contents = std::string(700'000, 'n') + "end";
    Path const source = writeFile(scratchPath(L"source"), contents);
    Path const target = writeFile(scratchPath(L"target"), "old");
};

// Copies through a link: the file behind it takes the contents, mode and time, and the link keeps
// its place in the folder.
TEST_F(FileTransfer, ACopyHasTheBytesPermissionsAndTimeOfItsSource)
{
    // A mode and a time that a newly written file wouldn't have by itself, so the checks below
    // can't pass by accident.
    fs::permissions(toNativePath(source), fs::perms(0750));
    fs::last_write_time(toNativePath(source), fs::last_write_time(toNativePath(source)) - std::chrono::hours(5));
    fs::create_symlink("target", scratchFolder() / "link");

    std::pair<std::uint64_t, std::uint64_t> lastReport;
    EXPECT_EQ(files().copyFile(source, scratchPath(L"link"), false,
                               [&](std::uint64_t copied, std::uint64_t inAll) {
                                   lastReport = {copied, inAll};
                                   return true;
                               }),
              Copy::success);
    // The last progress report has to state the full size, with nothing left to copy.
    EXPECT_EQ(lastReport, std::pair(contents.size(), contents.size()));
    EXPECT_TRUE(readFile(target) == contents);
    EXPECT_EQ(fs::status(toNativePath(target)).permissions(), fs::perms(0750));
    EXPECT_EQ(list(L"target").at(0).time, list(L"source").at(0).time);
    EXPECT_EQ(names(), L"link source target ");
}

// Goes through each result other than a finished copy. The pipe has no other end, so simply
// opening it could wait forever; copyFile has to turn it down as source and as target.
TEST_F(FileTransfer, ACopyThatIsNotMadeChangesNothing)
{
    fs::create_directory(scratchFolder() / "folder");
    fs::create_hard_link(toNativePath(source), scratchFolder() / "folder/twin");
    ASSERT_EQ(mkfifo((scratchFolder() / "folder/pipe").c_str(), 0600), 0);

    // With the third argument true an existing target is kept, and that counts as success.
    EXPECT_EQ(files().copyFile(source, target, true, {}), Copy::success);
    EXPECT_EQ(files().copyFile(source, target, false, [](auto, auto) { return false; }), Copy::cancelled);
    EXPECT_EQ(files().copyFile(source, source, false, {}), Copy::sameFile);
    // The hard link is another name for the same data. The result must be sameFile even though the
    // target exists and is to be kept, which would otherwise give success.
    EXPECT_EQ(files().copyFile(source, scratchPath(L"folder/twin"), true, {}), Copy::sameFile);
    for (auto const* name : {L"missing", L"folder", L"folder/pipe"})
        EXPECT_EQ(files().copyFile(scratchPath(name), target, false, {}), Copy::cannotRead) << name;
    for (auto const* name : {L"missing/copy", L"folder", L"folder/pipe"})
        EXPECT_EQ(files().copyFile(source, scratchPath(name), false, {}), Copy::cannotWrite) << name;
    expectNothingChanged();
}

TEST_F(FileTransfer, ACopyThatRunsOutOfRoomChangesNothing)
{
    // Runs in the child process of EXPECT_EXIT, because a lowered hard limit can't normally be
    // raised again. With SIGXFSZ ignored, a write beyond 100,000 bytes fails with an error instead
    // of ending the process, and the copy's result becomes the exit code.
    auto const copyWithLittleRoom = [&] {
        rlimit const limit{100'000, 100'000};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(static_cast<int>(files().copyFile(source, target, false, {})));
    };
    EXPECT_EXIT(copyWithLittleRoom(), testing::ExitedWithCode(static_cast<int>(Copy::cannotWrite)), "");
    expectNothingChanged();
}

// In order: the target exists and may not be replaced, the source is missing, a folder would
// replace a file, a file would replace a folder, and the target's folder is missing.
TEST_F(FileTransfer, AMoveThatFailsChangesNothing)
{
    fs::create_directory(scratchFolder() / "folder");
    EXPECT_FALSE(files().moveFile(source, target, false));
    EXPECT_FALSE(files().moveFile(scratchPath(L"missing"), target, true));
    EXPECT_FALSE(files().moveFile(scratchPath(L"folder"), target, true));
    EXPECT_FALSE(files().moveFile(source, scratchPath(L"folder"), true));
    EXPECT_FALSE(files().moveFile(source, scratchPath(L"missing/target"), true));
    expectNothingChanged();
}

TEST_F(FileTransfer, AMoveReplacesOnlyWhenAsked)
{
    EXPECT_TRUE(files().moveFile(source, scratchPath(L"between"), false));
    EXPECT_TRUE(files().moveFile(scratchPath(L"between"), target, true));
    EXPECT_TRUE(readFile(target) == contents);
    // Neither "source" nor "between" may remain, so each move also has to take away the old name.
    EXPECT_EQ(names(), L"target ");
}

// A rename can't cross file systems, so the bytes have to be copied and the source removed. The
// process id in the name keeps parallel runs apart.
TEST_F(FileTransfer, AFileMovesBetweenVolumes)
{
    Path const elsewhere = fromNativePath("/dev/shm/ruv-test-" + std::to_string(getpid()));
    if (!files().isFolderWritable(L"/dev/shm") ||
        files().getDiskDrive(elsewhere)->getID() == files().getDiskDrive(source)->getID())
        GTEST_SKIP() << "There is no second volume";

    EXPECT_TRUE(files().moveFile(source, elsewhere, false));
    EXPECT_FALSE(files().moveFile(elsewhere, target, false));
    EXPECT_EQ(readFile(target), "old");
    EXPECT_TRUE(files().moveFile(elsewhere, target, true));
    EXPECT_TRUE(readFile(target) == contents);
    EXPECT_EQ(names(), L"target ");
    // This file lies outside the scratch folder, so names() can't see it; a failing delete shows
    // that the move took it away.
    EXPECT_FALSE(files().deleteFile(elsewhere));
}

TEST(FileManager, TemporaryNamesAreFreshAndPrivateEvenWhenTheUsualFolderIsTaken)
{
    // Asks for a name whose prefix tries to climb out of the folder. Just "clip" may survive of
    // it, two calls must differ although no file was made in between, and the folder must belong
    // to its owner alone.
    auto const freshFolder = [] {
        Path const name = files().makeTempFileName(L"../../clip");
        EXPECT_NE(name, files().makeTempFileName(L"../../clip"));
        EXPECT_FALSE(files().fileExists(name));
        fs::path const path = toNativePath(name);
        EXPECT_TRUE(path.filename().string().starts_with("clip"));
        EXPECT_EQ(path.parent_path().parent_path(), fs::temp_directory_path());
        // Reads the status without following links, so a link in the folder's place can't borrow
        // the mode of its target.
        EXPECT_EQ(fs::symlink_status(path.parent_path()).permissions(), fs::perms::owner_all);
        return path.parent_path();
    };
    fs::path const usual = freshFolder();
    fs::remove(usual);
    // With a link now standing where the folder was, the next call must settle on a different
    // folder.
    fs::create_symlink(support::homeFolder(), usual);
    EXPECT_NE(freshFolder(), usual);
}

// The path needn't exist: its volume is that of the scratch folder, shown by equal ids. Links are
// followed, so link/self belongs to /proc/, and an empty path has no volume.
TEST(FileManager, FindsTheVolumeOfAnyPath)
{
    auto const drive = files().getDiskDrive(scratchPath(L"not/yet/there"));
    ASSERT_TRUE(drive);
    EXPECT_TRUE(drive->isMediaPresent());
    EXPECT_TRUE(scratchPath().startsWith(drive->getRootName().view()));
    // Other programs may write meanwhile, so the free space may differ by up to 1 GiB.
    EXPECT_NEAR(drive->getFreeSpace(), fs::space(scratchFolder()).available, 1 << 30);
    EXPECT_EQ(drive->getID(), files().getDiskDrive(scratchPath())->getID());

    fs::create_symlink("/proc", scratchFolder() / "link");
    auto const other = files().getDiskDrive(scratchPath(L"link/self"));
    EXPECT_EQ(other->getRootName(), L"/proc/");
    EXPECT_NE(other->getID(), drive->getID());
    EXPECT_FALSE(files().getDiskDrive(L""));
}

TEST(FileManager, ListsTheRootVolumeButNotTheKernelsOwn)
{
    using enum iDiskDrive::eType;
    // getDrives adds to the same vector on each pass, so its final size must equal the sum of the
    // four counts. A volume listed under two types would make the count for "/" 2.
    std::vector<Qv::Ptr<iDiskDrive>> drives;
    unsigned count = 0;
    for (auto const type : {fixed, removable, network, optical}) {
        files().getDrives(type, drives);
        count += files().getNumDrives(type);
    }
    EXPECT_EQ(drives.size(), count);
    EXPECT_EQ(std::ranges::count(drives, Path(L"/"), &iDiskDrive::getRootName), 1);
    EXPECT_EQ(std::ranges::count(drives, Path(L"/proc/"), &iDiskDrive::getRootName), 0);
}

TEST(FileManager, LoadsLibrariesAndFindsTheirFunctions)
{
    auto const library = files().loadLibrary(L"libm.so.6");
    ASSERT_TRUE(library);
    // The cast has to repeat the exact signature of cbrt, since the compiler can't check a
    // function found by name.
    auto const cubeRoot = reinterpret_cast<double (*)(double)>(library->getFunction("cbrt"));
    ASSERT_TRUE(cubeRoot);
    EXPECT_DOUBLE_EQ(cubeRoot(27), 3);
    EXPECT_FALSE(library->getFunction("noSuchFunction"));
    EXPECT_FALSE(files().loadLibrary(L""));
    EXPECT_FALSE(files().loadLibrary(writeFile(scratchPath(L"libtext.so"), "not a library")));
}

TEST(FileManager, FollowsTheApplicationsNames)
{
    Qv::Application::instance().setName(L"Cutter");
    Qv::Application::instance().setProductName(L"Cutter Pro");
    EXPECT_EQ(files().getProductName(), L"Cutter Pro");
    // The folder follows the name, not the product name. The slash at the end matters: path
    // comparison treats "Cutter/" and "Cutter" as different.
    EXPECT_EQ(toNativePath(files().getConfigLocation()), support::homeFolder() / ".config/Cutter/");
    EXPECT_TRUE(fs::is_directory(support::homeFolder() / ".config/Cutter"));
}

/// Serves every name from one file on disk.
class OneFileProvider final : public iFileProvider {
public:
    // The id also names the file in the scratch folder, so two providers in one test need
    // different ids.
    OneFileProvider(Path id, std::string_view contents) : id_(id), file_(writeFile(scratchPath(id.view()), contents)) {}

    Qv::Ptr<iFile> openFile(Path const& name, unsigned access, iFile::eOpenBehaviour behaviour, iFile::eShareMode share,
                            unsigned flags) const override
    {
        // Any name but the virtual one for "clip" gives null; otherwise the real file is opened
        // with the caller's own settings.
        return fileExists(name) ? files().openFile(file_, access, behaviour, share, flags) : nullptr;
    }
    bool fileExists(Path const& name) const override { return name == makeVirtualFileName(L"clip"); }
    bool copyFile(Path const&, Path const& target, bool keep, iFileManager::ProgressCallback progress) const override
    {
        // The detailed result shrinks to true or false here, so a cancelled copy and a failed one
        // look alike to whoever calls the provider.
        return files().copyFile(file_, target, keep, progress) == Copy::success;
    }
    Path getID() const override { return id_; }
    Path getRealFilename(Path const&) const override { return file_; }
    bool isStreamingFile(Path const&) const override { return false; }
    Path getMountedFilename(Path const& name) const override { return name; }
    Path getDisplayFilename(Path const& name) const override { return name; }

private:
    Path id_;
    Path file_;
};

// One id is the beginning of the other, so "Virtual:Cloud Two clip" could also be read as "Two
// clip" at Cloud. The sizes, 5 and 2, tell which provider answered.
TEST(FileProvider, IsReachedByItsOwnNames)
{
    auto const provider = Qv::makePtr<OneFileProvider>(L"Cloud", "12345");
    files().registerFileProvider(provider);
    files().registerFileProvider(Qv::makePtr<OneFileProvider>(L"Cloud Two", "12"));
    Path const clip = L"Virtual:Cloud clip";
    EXPECT_EQ(provider->makeVirtualFileName(L"clip"), clip);

    EXPECT_TRUE(files().fileExists(clip));
    EXPECT_EQ(files().getFileSize(clip), 5u);
    EXPECT_EQ(files().getFileSize(L"Virtual:Cloud Two clip"), 2u);
    EXPECT_EQ(files().getFileSize(L"Virtual:Cloud other"), 0u);
    EXPECT_EQ(files().getFileAttributes(clip), iFileManager::fileAttribute);
    EXPECT_EQ(provider->getInfo(clip).size, 5u);
    EXPECT_FALSE(files().deleteFile(clip));

    // The provider's own copyFile can't tell these two failures apart, yet callers of the file
    // manager must see cancelled here and cannotWrite on the next line.
    EXPECT_EQ(files().copyFile(clip, scratchPath(L"copy"), false, [](auto, auto) { return false; }), Copy::cancelled);
    EXPECT_EQ(files().copyFile(clip, scratchPath(L"missing/copy"), false, {}), Copy::cannotWrite);
    EXPECT_EQ(files().copyFile(clip, scratchPath(L"copy"), false, {}), Copy::success);
    EXPECT_EQ(readFile(scratchPath(L"copy")), "12345");
}

TEST(FileProvider, ANameWithoutOneNeverReachesTheDisk)
{
    // Should a virtual name be mistaken for a relative path, its file would now land in the
    // scratch folder, where the last check finds it.
    fs::current_path(scratchFolder());
    Path const file = writeFile(scratchPath(L"file"), "");
    Path const orphan = L"Virtual:Nobody clip";
    EXPECT_FALSE(files().openFile(orphan, iFile::writeAccess, iFile::eOpenBehaviour::createEmpty,
                                  iFile::eShareMode::none, iFile::kNoFlags));
    EXPECT_FALSE(files().createDirectory(orphan));
    EXPECT_FALSE(files().moveFile(file, orphan, true));
    EXPECT_EQ(files().copyFile(file, orphan, false, {}), Copy::cannotWrite);
    EXPECT_EQ(names(), L"file ");
}

}  // namespace
