#include "ruv/misc/files/FolderFunctions.h"

#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/files/PathFunctions.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using support::scratchFolder;
using support::scratchPath;
using Path = WispenString<wchar_t>;
using Names = StdVector<Path>;
using Tree = std::set<std::string>;
using eCopyResult = iFileManager::eCopyResult;

/// Each file holds its own entry's text. An entry that ends with '/' is a folder.
void makeTree(Tree const& entries)
{
    for (std::string const& entry : entries) {
        fs::create_directories((scratchFolder() / entry).parent_path());
        if (!entry.ends_with('/'))
            support::writeFile((scratchFolder() / entry).wstring().c_str(), entry);
    }
}

void link(char const* name, char const* target)
{
    fs::create_symlink(scratchFolder() / target, scratchFolder() / name);
}

Tree treeIn(char const* folder)
{
    Tree tree;
    for (auto const& entry : fs::recursive_directory_iterator(scratchFolder() / folder))
        tree.insert(entry.path().lexically_relative(scratchFolder() / folder).string() +
                    (entry.is_directory() ? "/" : ""));
    return tree;
}

Names list(wchar_t const* pattern, unsigned flags)
{
    Names names;
    getDirectoryContents(scratchPath(L"t"), pattern, names, flags | kListBareNames);
    return names;
}

/// Gives a chosen result for the files of certain names, and doesn't copy those.
struct ScriptedCopies : support::ForwardingFiles {
    explicit ScriptedCopies(std::map<Path, eCopyResult> script) : results(std::move(script)) {}

    [[nodiscard]] eCopyResult copyFile(Path const& source, Path const& target, bool keepExisting,
                                       ProgressCallback progress) override
    {
        auto const scripted = results.find(stripPath(source));
        return scripted != results.end() ? scripted->second
                                         : ForwardingFiles::copyFile(source, target, keepExisting, progress);
    }

    std::map<Path, eCopyResult> results;
};

TEST(FolderFunctions, ListsAsTheFlagsSay)
{
    makeTree({"t/a10.txt", "t/a9.txt", "t/.h/in.txt", "t/Sub/a9.txt", "t/Sub/b.wav"});

    EXPECT_EQ(list(L"*.*", kListAll), (Names{L".h", L"Sub", L"a10.txt", L"a9.txt"}));
    EXPECT_EQ(list(L"*.*", kListNoFiles), (Names{L".h", L"Sub"}));
    EXPECT_EQ(list(L"*.*", kListNoHidden | kListByName), (Names{L"a9.txt", L"a10.txt", L"Sub"}));
    EXPECT_EQ(list(L"*.txt", kListRecursively | kListNoHidden), (Names{L"a10.txt", L"a9.txt", L"in.txt", L"a9.txt"}));
    EXPECT_EQ(list(L"*.*", kListRecursively | kListNoFolders).size(), 5u);

    std::vector<Path> paths{L"kept"};
    getDirectoryContents(scratchPath(L"t/"), L"*.wav", paths, kListRecursively);
    getDirectoryContents(scratchPath(L"missing"), L"*.*", paths, kListRecursively);
    EXPECT_EQ(paths, (std::vector<Path>{L"kept", scratchPath(L"t/Sub/b.wav")}));
}

TEST(FolderFunctions, SortsAndFiltersTheItemsHeldBeforeToo)
{
    makeTree({"t/a", "t/b"});
    SetFileModTime(scratchPath(L"t/a"), 100);
    SetFileModTime(scratchPath(L"t/b"), 300);
    std::vector<iFileManager::DirectoryItem> items{{L"held", 0, 0, 200}, {L"hidden", iFileManager::hiddenAttribute}};

    getDirectoryContents(scratchPath(L"t"), L"*", items, kListNewestFirst | kListByName | kListNoHidden);

    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ((Names{items[0].name, items[1].name, items[2].name}),
              (Names{scratchPath(L"t/b"), L"held", scratchPath(L"t/a")}));

    std::vector<iFileManager::DirectoryItem> unsorted{{L"hidden", iFileManager::hiddenAttribute}};
    getDirectoryContentsInternal(scratchPath(L"t"), L"*", unsorted, kListNewestFirst | kListNoHidden);
    ASSERT_EQ(unsorted.size(), 3u);
    EXPECT_EQ((Names{unsorted[0].name, unsorted[1].name, unsorted[2].name}),
              (Names{L"hidden", scratchPath(L"t/a"), scratchPath(L"t/b")}));
}

TEST(FolderFunctions, WalksFollowLinksButNotInACircle)
{
    makeTree({"t/sub/f", "other/g", "copy/"});
    link("t/sub/up", "t");
    link("t/out", "other");

    EXPECT_EQ(list(L"*.*", kListRecursively), (Names{L"out", L"sub", L"g", L"f", L"up"}));
    EXPECT_EQ(getDirectorySize(scratchPath(L"t")), std::string("t/sub/f"
                                                               "other/g")
                                                       .size());
    EXPECT_EQ(copyDirectoryContentsTo(scratchPath(L"t"), scratchPath(L"copy"), false), eCopyResult::success);
    EXPECT_EQ(treeIn("copy"), (Tree{"out/", "out/g", "sub/", "sub/f"}));
}

TEST(FolderFunctions, MakesAChainOfFolders)
{
    makeTree({"file"});
    fs::current_path(scratchFolder());
    for (Path const& path : {scratchPath(L"a//b/c/"), scratchPath(L"a/b"), Path(L"relative/x"), Path(L"/"), Path()})
        EXPECT_TRUE(createDirectories(path)) << path.c_str();
    EXPECT_FALSE(createDirectories(scratchPath(L"file")));

    support::FailingFiles files;
    files.failNth(2, support::FileOperation::createFolder);
    EXPECT_FALSE(createDirectories(scratchPath(L"made/failed/untried")));
    EXPECT_EQ(treeIn(""), (Tree{"a/", "a/b/", "a/b/c/", "file", "made/", "relative/", "relative/x/"}));
}

TEST(FolderFunctions, DeletesATreeButNothingThatItLinksTo)
{
    makeTree({"t/.hidden", "t/sub/deep/f", "keep/precious"});
    fs::permissions(scratchFolder() / "t/.hidden", fs::perms::owner_read);
    fs::permissions(scratchFolder() / "keep/precious", fs::perms::owner_read);
    link("t/sub/folder", "keep");
    link("t/file", "keep/precious");
    link("t/broken", "nowhere");
    link("top", "keep");

    EXPECT_TRUE(deleteDirectory(scratchPath(L"t")));
    EXPECT_TRUE(deleteDirectory(scratchPath(L"top/")));
    EXPECT_FALSE(deleteDirectory(scratchPath(L"t")));
    EXPECT_FALSE(deleteDirectory(scratchPath(L"keep/precious")));

    EXPECT_EQ(treeIn(""), (Tree{"keep/", "keep/precious"}));
    EXPECT_EQ(fs::status(scratchFolder() / "keep/precious").permissions(), fs::perms::owner_read);
}

TEST(FolderFunctions, DeletesWhatItCanAndReportsThatTheFolderStays)
{
    makeTree({"t/a", "t/b", "t/sub/c"});
    support::FailingFiles files;
    files.failNth(1, support::FileOperation::remove);
    EXPECT_FALSE(deleteDirectory(scratchPath(L"t")));
    EXPECT_EQ(treeIn("t"), Tree{"a"});
}

TEST(FolderFunctions, DeletesOnlyTheFoldersOwnMatchingFiles)
{
    makeTree({"t/a.log", "t/b.txt", "t/sub.log/c.log", "t/empty.log/"});
    deleteDirectoryContents(scratchPath(L"t"), L"*.log");
    EXPECT_EQ(treeIn("t"), (Tree{"b.txt", "empty.log/", "sub.log/", "sub.log/c.log"}));
}

TEST(FolderFunctions, NeverTakesAnEmptyPathForTheRootWhenChangingFiles)
{
    support::FailingFiles files;
    files.failAll(support::FileOperation::list);  // So that a fault here can't reach the real root.
    EXPECT_FALSE(deleteDirectory({}));
    deleteDirectoryContents({}, L"*.*");
    EXPECT_NE(copyDirectoryContentsTo({}, scratchPath(), false), eCopyResult::success);
    EXPECT_NE(copyDirectoryContentsTo(scratchPath(), {}, false), eCopyResult::success);
    EXPECT_EQ(files.count(support::FileOperation::list), 0u);
}

TEST(FolderFunctions, CopiesMatchingFilesAndAllFolders)
{
    makeTree({"s/a.txt", "s/b.wav", "s/sub/c.txt", "s/empty/", "t/sub/c.txt"});
    for (bool keepExisting : {true, false}) {
        EXPECT_EQ(copyDirectoryContentsTo(scratchPath(L"s"), L"*.txt", scratchPath(L"t"), keepExisting),
                  eCopyResult::success);
        EXPECT_EQ(treeIn("t"), (Tree{"a.txt", "empty/", "sub/", "sub/c.txt"}));
        EXPECT_EQ(support::readFile(scratchPath(L"t/sub/c.txt")), keepExisting ? "t/sub/c.txt" : "s/sub/c.txt");
    }
    EXPECT_EQ(copyDirectoryContentsTo(scratchPath(L"s/empty"), scratchPath(L"t"), false), eCopyResult::success);
}

TEST(FolderFunctions, LeavesTheTargetOutOfItsOwnCopy)
{
    makeTree({"s/f", "s/a/g", "s/a/backup/"});
    link("alias", "s/a/backup");
    EXPECT_EQ(copyDirectoryContentsTo(scratchPath(L"s"), scratchPath(L"alias"), false), eCopyResult::success);
    EXPECT_EQ(treeIn("s/a/backup"), (Tree{"a/", "a/g", "f"}));
}

TEST(FolderFunctions, DoesNotFollowALinkIntoTheFolderThatItIsFilling)
{
    makeTree({"s/a/f", "t/"});
    link("s/a/loop", "t/a");
    EXPECT_EQ(copyDirectoryContentsTo(scratchPath(L"s"), scratchPath(L"t"), false), eCopyResult::success);
    EXPECT_EQ(treeIn("t"), (Tree{"a/", "a/f"}));
}

TEST(FolderFunctions, CopiesOnAfterAFailureAndGivesTheFirst)
{
    makeTree({"s/a", "s/b", "s/sub/c", "s/sub/d", "t/"});
    ScriptedCopies const files({{L"a", eCopyResult::cannotRead}, {L"c", eCopyResult::cannotWrite}});
    EXPECT_EQ(copyDirectoryContentsTo(scratchPath(L"s"), scratchPath(L"t"), false), eCopyResult::cannotRead);
    EXPECT_EQ(treeIn("t"), (Tree{"b", "sub/", "sub/d"}));
}

TEST(FolderFunctions, CountsASubFolderThatCannotBeMadeAsAFailure)
{
    makeTree({"s/blocked/", "s/later/f", "t/blocked"});
    EXPECT_EQ(copyDirectoryContentsTo(scratchPath(L"s"), scratchPath(L"t"), false), eCopyResult::cannotWrite);
    EXPECT_EQ(treeIn("t"), (Tree{"blocked", "later/", "later/f"}));
}

TEST(FolderFunctions, EndsTheWholeCopyAtACancellation)
{
    makeTree({"s/a", "s/sub/c", "s/sub/d", "s/untouched/e", "t/"});
    ScriptedCopies const files({{L"a", eCopyResult::cannotRead}, {L"c", eCopyResult::cancelled}});
    EXPECT_EQ(copyDirectoryContentsTo(scratchPath(L"s"), scratchPath(L"t"), false), eCopyResult::cancelled);
    EXPECT_EQ(treeIn("t"), Tree{"sub/"});
}

}  // namespace
