#include "ruv/misc/files/PathFunctions.h"

#include "tests/support/ForwardingFiles.h"
#include "tests/support/Test.h"

namespace {

TEST(PathFunctions, JoinsWithOneSeparator)
{
    struct Case {
        wchar_t const *first, *second, *joined;
    };
    for (auto [first, second, joined] : {Case{L"a", L"b", L"a/b"},
                                         {L"a/", L"/b", L"a/b"},
                                         {L"", L"x", L"/x"},
                                         {L"a", L"/", L"a//"},
                                         {L"x", L"", L"x/"},
                                         {L"a", L"//b", L"a//b"}})
        EXPECT_EQ(joinPaths(first, second), joined);
}

TEST(PathFunctions, SplitsFolderFromName)
{
    struct Case {
        wchar_t const *path, *folder, *name, *parent, *tidy;
    };
    for (auto [path, folder, name, parent, tidy] : {
             Case{L"/a/b", L"/a/", L"b", L"/a/", L"/a/b/"},
             {L"/a/b/", L"/a/b/", L"", L"/a/", L"/a/b/"},
             {L"/a//", L"/a//", L"", L"/a/", L"/a//"},
             {L"name", L"", L"name", L"", L"name/"},
             {L"/", L"/", L"", L"", L"/"},
             {L"", L"", L"", L"", L""},
         }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(getPath(path), folder);
        EXPECT_EQ(stripPath(path), name);
        EXPECT_EQ(getParentFolder(path), parent);
        EXPECT_EQ(tidyPath(path), tidy);
    }
}

TEST(PathFunctions, FindsExtensionsFromTheLastDotOrTheNamesFirst)
{
    struct Case {
        wchar_t const *path, *beforeLast, *last, *beforeAll, *all, *stem;
    };
    for (auto [path, beforeLast, last, beforeAll, all, stem] : {
             Case{L"/x/clip.tar.gz", L"/x/clip.tar", L".gz", L"/x/clip", L".tar.gz", L"clip.tar"},
             {L"/a.b/c", L"/a", L".b/c", L"/a.b/c", L"", L"c"},
             {L".profile", L"", L".profile", L"", L".profile", L""},
             {L"end.", L"end", L".", L"end", L".", L"end"},
             {L"plain", L"plain", L"", L"plain", L"", L"plain"},
         }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(stripExtension(path), beforeLast);
        EXPECT_EQ(getExtension(path, true), last);
        EXPECT_EQ(getExtension(path, false), WispenString<wchar_t>(last).substr(1));
        EXPECT_EQ(stripExtensions(path), beforeAll);
        EXPECT_EQ(getExtensions(path, true), all);
        EXPECT_EQ(getExtensions(path, false), WispenString<wchar_t>(all).substr(1));
        EXPECT_EQ(stripPathAndExt(path), stem);
    }
}

TEST(PathFunctions, RecognisesDrivesNumbersAndTypes)
{
    EXPECT_EQ(getDrive(L"C:/x"), L"C:");
    EXPECT_EQ(getDrive(L"ab:c"), L"");
    EXPECT_EQ(getDrive(L"::"), L"");

    EXPECT_EQ(stripNumericSuffix(L"take12"), L"take");
    EXPECT_EQ(stripNumericSuffix(L"take12b"), L"take12b");
    EXPECT_EQ(stripNumericSuffix(L"0042"), L"");

    EXPECT_TRUE(isFileOfType(L"/x/a.Mov", {L"wav", L"mOV"}));
    EXPECT_FALSE(isFileOfType(L"/x/a.mov", {L".mov", L"mo", L""}));
    EXPECT_TRUE(isFileOfType(L"/x/a", std::vector<WispenString<wchar_t>>{L""}));
}

TEST(PathFunctions, ComparesButForOneFinalSeparator)
{
    struct Case {
        wchar_t const *a, *b;
        bool same;
    };
    for (auto [a, b, same] : {Case{L"/a/b", L"/a/b", true},
                              {L"/a/b", L"/a/b/", true},
                              {L"", L"/", true},
                              {L"/a/", L"/a//", true},
                              {L"/a/b", L"/a/B", false},
                              {L"/a/b", L"/a/b//", false},
                              {L"/a/b", L"/a/bc", false},
                              {L"/a/b", L"/a/c/", false}}) {
        EXPECT_EQ(comparePaths(a, b), same) << a << ' ' << b;
        EXPECT_EQ(comparePaths(b, a), same) << b << ' ' << a;
    }
}

TEST(PathFunctions, FollowsTheFileServicesSeparator)
{
    struct BackslashFiles : support::ForwardingFiles {
        wchar_t getSeparator() override { return L'\\'; }
    };
    EXPECT_EQ(fixForeignOSFileName(L"a\\b/c"), L"a/b/c");

    BackslashFiles const files;
    EXPECT_EQ(fixForeignOSFileName(L"a\\b/c"), L"a\\b\\c");
    EXPECT_EQ(joinPaths(L"C:", L"\\x/y"), L"C:\\x/y");
    EXPECT_EQ(stripPath(L"C:\\x/y"), L"x/y");
}

}  // namespace
