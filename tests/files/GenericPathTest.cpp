#include "ruv/misc/files/GenericPath.h"

#include "ruv/misc/persist/JSONParser.h"
#include "tests/support/ForwardingFiles.h"
#include "tests/support/Test.h"

namespace {

using Fragments = std::vector<GenericPath::Fragment>;

GenericPath localPath(wchar_t const* folder)
{
    GenericPath path;
    path.setId(L"disk");
    path.setName(L"Disk");
    path.addFragment(L"replaced", L"replaced");
    path.setFromLocalPath(folder);
    return path;
}

TEST(GenericPath, ConvertsFromAndToLocalPaths)
{
    struct {
        wchar_t const* given;
        Fragments fragments;
        wchar_t const* display;
        wchar_t const* local;
    } const cases[] = {
        {L"", {}, L"", L""},
        {L"/", {{L"/", L"/"}}, L"/", L"/"},
        {L"//", {{L"/", L"/"}}, L"/", L"/"},
        {L"/home/u", {{L"/", L"/"}, {L"/home/", L"/home"}, {L"/home/u/", L"u"}}, L"/home/u", L"/home/u/"},
        {L"docs/a", {{L"docs/", L"docs"}, {L"docs/a/", L"a"}}, L"docs/a", L"docs/a/"},
        {L"//home//u/", {{L"/", L"/"}, {L"//home/", L"//home"}, {L"//home/u/", L"u"}}, L"//home/u", L"//home/u/"},
    };
    for (auto const& [given, fragments, display, local] : cases) {
        SCOPED_TRACE(testing::PrintToString(given));
        GenericPath const path = localPath(given);
        EXPECT_EQ(path.fragments(), fragments);
        EXPECT_EQ(path.getDisplayString(), display);
        EXPECT_EQ(path.asLocalPath(), local);
    }
}

TEST(GenericPath, SplitsAtTheSeparatorOfTheFileService)
{
    struct BackslashFiles : support::ForwardingFiles {
        wchar_t getSeparator() override { return L'\\'; }
    } const files;
    struct {
        wchar_t const* given;
        Fragments fragments;
        wchar_t const* local;
    } const cases[] = {
        {L"\\", {{L"\\", L"\\"}}, L"\\"},
        {L"\\\\srv\\clips", {{L"\\\\srv\\", L"\\\\srv"}, {L"\\\\srv\\clips\\", L"clips"}}, L"\\\\srv\\clips\\"},
        {L"/a\\b", {{L"/", L"/"}, {L"/a\\", L"/a"}, {L"/a\\b\\", L"b"}}, L"/\\/a\\b\\"},
    };
    for (auto const& [given, fragments, local] : cases) {
        SCOPED_TRACE(testing::PrintToString(given));
        GenericPath const path = localPath(given);
        EXPECT_EQ(path.fragments(), fragments);
        EXPECT_EQ(path.asLocalPath(), local);
    }
}

TEST(GenericPath, HasAParentWhileAFragmentIsLeft)
{
    GenericPath const parent = localPath(L"a/b").parent();
    EXPECT_EQ(parent, localPath(L"a"));
    EXPECT_EQ(parent.name(), L"Disk");
    EXPECT_EQ(parent.getLastFragmentID(), L"a/");

    EXPECT_EQ(parent.parent(), GenericPath());
    EXPECT_EQ(parent.parent().name(), L"");
    EXPECT_EQ(parent.parent().getLastFragmentID(), L"");
}

TEST(GenericPath, ComparesAllButItsOwnName)
{
    GenericPath path = localPath(L"a");
    path.setName(L"Other");
    EXPECT_EQ(path, localPath(L"a"));
    EXPECT_NE(path, localPath(L"A"));
    path.setId(L"cloud");
    EXPECT_NE(path, localPath(L"a"));
}

TEST(GenericPath, IsStoredAsJSONOnceItHasAnId)
{
    GenericPath path = localPath(L"é\"");
    path.addFragment(L"7", L"");
    auto const stored = path.getPersistableString();
    EXPECT_EQ(stored, R"({"id" : "disk","name" : "Disk","path" : [{"id" : "é\"/","name" : "é\""},{"id" : "7"}]})");
    EXPECT_EQ(GenericPath(stored), path);
    EXPECT_EQ(GenericPath(stored).name(), L"Disk");

    path.setId(L"");
    EXPECT_EQ(path.getPersistableString(), "");
}

TEST(GenericPath, ReadsAttributesInAnyCaseButNotItsFragmentList)
{
    EXPECT_EQ(GenericPath(R"({"ID":"x","path":[{"Id":"1","NAME":"a"}]})").fragments(), (Fragments{{L"1", L"a"}}));
    EXPECT_EQ(GenericPath(R"({"id":"x","Path":[{"id":"1"}]})").getPersistableString(), R"({"id" : "x"})");
}

TEST(GenericPath, KeepsOnlyItsNameAfterAFailedRead)
{
    for (WispenString<char> const json : {"{", R"({"name":"n","path":[{"id":"1"}]})", R"({"id":""})"}) {
        SCOPED_TRACE(json.c_str());
        GenericPath path = localPath(L"a");
        EXPECT_FALSE(path.read(JSON::parse(json)));
        EXPECT_EQ(path, GenericPath());
        EXPECT_EQ(path.name(), L"Disk");
    }
}

}  // namespace
