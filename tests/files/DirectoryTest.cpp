#include "ruv/misc/files/Directory.h"

#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/files/DirectoryIterator.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/misc/files/NameMatching.h"
#include "ruv/platform/base/NumberText.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <gmock/gmock.h>

#include <memory>
#include <thread>

namespace {

using support::scratchPath;
using support::writeFile;
using Path = WispenString<wchar_t>;
using Names = std::vector<Path>;
using eLocking = Directory::eLocking;

/// A name that ends with '/' is a folder's.
DirectoryEntry entryNamed(Path const& name, std::uint64_t size = 0)
{
    bool const isFolder = name.endsWith(L"/");
    return {isFolder, 0, size, name.substr(0, name.size() - isFolder)};
}

Directory listingOf(Names const& names, std::uint64_t size = 0)
{
    Directory listing(eLocking::on);
    for (Path const& name : names)
        listing.addFile(entryNamed(name, size));
    return listing;
}

Names namesIn(Directory const& listing)
{
    Names names;
    listing.enumerate([&](DirectoryEntry const& entry) {
        EXPECT_EQ(entry.owner, &listing);
        names.push_back(entry.isFolder ? entry.name + L'/' : entry.name);
    });
    EXPECT_EQ(names.size(), listing.getcount());
    return names;
}

Path nameOf(DirectoryEntry const* entry)
{
    return entry ? entry->name : L"(none)";
}

TEST(Directory, ListsFoldersFirstAndThenByNameInAnyCase)
{
    for (auto const* name : {L"a.txt", L"B.txt", L"b.TXT", L"z/inner"})
        writeFile(scratchPath(name), "text");
    writeFile(scratchPath(L"_empty"), "");

    struct {
        unsigned flags;
        bool skipEmpty;
        Names names;
    } const cases[] = {
        {Directory::kFilesAndFolders, false, {L"z/", L"_empty", L"a.txt", L"B.txt"}},
        {Directory::kFiles | Directory::kFolders, true, {L"z/", L"a.txt", L"B.txt"}},
        {Directory::kFiles, false, {L"_empty", L"a.txt", L"B.txt"}},
        {Directory::kFolders, false, {L"z/"}},
        {2, false, {}},
    };
    for (auto const& [flags, skipEmpty, names] : cases)
        EXPECT_EQ(namesIn(Directory(scratchPath(L"*"), flags, skipEmpty, eLocking::off)), names) << flags;
    EXPECT_EQ(Directory(scratchPath(L"missing/*"), eLocking::off).getcount(), 0u);
}

TEST(Directory, KeepsWhatItFirstReadOfAFile)
{
    auto const path = writeFile(scratchPath(L"a.txt"), "text");
    ASSERT_TRUE(SetFileModTime(path, makeFileTime(1000)));
    Directory listing(scratchPath(L"*.txt"), eLocking::off);

    writeFile(path, "longer text");
    writeFile(scratchPath(L"b.doc"), "");
    listing.init(scratchPath(L"*"), Directory::kFiles, false);

    ASSERT_EQ(namesIn(listing), (Names{L"a.txt", L"b.doc"}));
    EXPECT_EQ(listing.find(L"a.txt")->size, 4u);
    EXPECT_EQ(listing.find(L"a.txt")->time, makeFileTime(1000));
    EXPECT_EQ(Directory(listing).find(L"a.txt")->getFullName(), path);
    EXPECT_EQ(entryNamed(L"a.txt").getFullName(), L"");
}

TEST(Directory, FindsFilesByNameOrByStem)
{
    Directory const listing =
        listingOf({L"a-b.txt", L"a-c.txt", L"a.b.c", L"a.txt", L"Éclair", L"folder/", L"shot.1.dpx"});
    std::pair<Path, Path> const cases[] = {
        {L"A.TXT", L"a.txt"},   {L"a", L"(none)"},      {L"A.*", L"a.txt"},
        {L"a-b.*", L"a-b.txt"}, {L"a.b.*", L"a.b.c"},   {L"éclair.*", L"Éclair"},
        {L"shot.*", L"(none)"}, {L"folder", L"(none)"}, {L"folder.*", L"(none)"},
    };
    for (auto const& [wanted, found] : cases)
        EXPECT_EQ(nameOf(listing.find(wanted)), found) << wanted.c_str();
}

TEST(Directory, ReplacesAndRemovesEntriesOfTheSameKind)
{
    Directory listing = listingOf({L"a.doc", L"a.doc/", L"a.txt"});
    DirectoryEntry const* const replaced = listing.find(L"a.doc");
    EXPECT_TRUE(listing.addFile(entryNamed(L"A.DOC", 9)));
    EXPECT_EQ(namesIn(listing), (Names{L"a.doc/", L"A.DOC", L"a.txt"}));
    EXPECT_EQ(replaced->size, 9u);

    EXPECT_TRUE(listing.removeFile(replaced));
    EXPECT_FALSE(listing.removeFile(DirectoryIterator(&listing).first()));
    EXPECT_FALSE(listing.removeFile(nullptr));
    EXPECT_FALSE(listing.addFile(nullptr));
    EXPECT_EQ(namesIn(listing), (Names{L"a.doc/", L"a.txt"}));
    EXPECT_EQ(nameOf(listing.find(L"a.*")), L"a.txt");
}

TEST(Directory, CombinesLikeASet)
{
    Directory ours = listingOf({L"a", L"b", L"d/"}, 1);
    Directory const theirs = listingOf({L"B", L"c", L"a/", L"D/"}, 2);

    std::unique_ptr<Directory> const sum(ours + theirs);
    EXPECT_EQ(namesIn(*sum), (Names{L"a/", L"d/", L"a", L"b", L"c"}));
    EXPECT_EQ(sum->find(L"b")->size, 1u);

    *sum = *std::unique_ptr<Directory>(ours - theirs);
    EXPECT_EQ(namesIn(*sum), Names{L"a"});
    EXPECT_EQ(sum->find(L"a.*"), sum->find(L"a"));
    EXPECT_EQ(sum->find(L"c.*"), nullptr);

    Directory const& itself = ours;
    ours = itself;
    ours += itself;
    EXPECT_EQ(ours.getcount(), 3u);
    ours -= itself;
    EXPECT_EQ(ours.getcount(), 0u);
    EXPECT_EQ(ours.find(L"a.*"), nullptr);
}

TEST(Directory, WithLockingTakesChangesFromSeveralThreads)
{
    Directory shared(eLocking::on);
    auto const addAndRemove = [&shared](Path const& prefix) {
        for (long i = 0; i < 500; ++i) {
            Path const name = prefix + Qv::WStringFromInteger(i);
            shared += listingOf({name + L".tmp"});
            shared.addFile(entryNamed(name));
            EXPECT_TRUE(shared.removeFile(shared.find(name + L".tmp")));
        }
    };
    {
        std::jthread const other(addAndRemove, L"a");
        addAndRemove(L"b");
    }
    EXPECT_EQ(shared.getcount(), 1000u);
}

TEST(Directory, LogsItsTimeWhenAskedTo)
{
    GlobalConfig().setValue("ShowDirTimeDebug", 1);
    support::CapturedLog const log;
    Directory const listing(L"/missing/é*", eLocking::off);
    EXPECT_THAT(log.text(), testing::ContainsRegex("start dir init '/missing/é\\*'\ndir end \\([0-9]+\\.[0-9]ms\\)\n"));
}

TEST(DirectoryIterator, StartsAgainAfterTheEnd)
{
    Directory listing = listingOf({L"a", L"b"});
    DirectoryIterator walk(&listing);
    EXPECT_EQ(nameOf(*walk), L"a");
    for (Path const expected : {L"b", L"(none)", L"(none)", L"b"})
        EXPECT_EQ(nameOf(walk.next()), expected);
    EXPECT_EQ(nameOf(walk.first()), L"a");
    EXPECT_EQ(nameOf(*walk), L"b");

    walk.incPosn();
    walk.incPosn();
    EXPECT_FALSE(walk.valid());

    walk.reset();
    walk.incPosn();
    EXPECT_FALSE(walk.first() || walk.next() || *walk);
}

TEST(NameMatching, MatchesTheStartOfAText)
{
    for (Path const pattern : {L"", L"a?c", L"a", L"abc.txt"})
        EXPECT_TRUE(matchString(L"abc.txt", pattern)) << pattern.c_str();
    for (Path const pattern : {L"abc.txt?", L"ABC", L"*.txt", L"bc"})
        EXPECT_FALSE(matchString(L"abc.txt", pattern)) << pattern.c_str();
}

TEST(NameMatching, ListsEachMatchingEntryOfATreeOnce)
{
    for (auto const* name : {L"x1", L"other/x1/y1", L"other/y2"})
        writeFile(scratchPath(name), "");
    Names names{L"kept"};
    EXPECT_TRUE(getDirListing(scratchPath(), names, {L"x", L"?1"}, false));
    EXPECT_THAT(names, testing::UnorderedElementsAre(L"kept", L"x1", L"x1", L"y1"));
}

}  // namespace
