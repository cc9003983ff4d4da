#include "ruv/misc/files/WatchFolder.h"
#include "ruv/misc/persist/JSONParser.h"
#include "tests/support/Test.h"

namespace {

using Text = WispenString<char>;

constexpr ResId kDesktopText{13024};
constexpr IdStamp kStamp(1, 2, 3);
constexpr char kIdAndPath[] = R"("Id":"00000001000000023","Path":{"id":"disk"})";

Text membersOf(JSON::iPersistable const& object)
{
    JSON::Builder builder(JSON::Builder::kCompact);
    object.write(builder);
    return builder.getOutputUTF8();
}

bool readMembers(JSON::iPersistable& object, Text const& members)
{
    return object.read(JSON::parse("{" + members + "}"));
}

TEST(NamedFileLocation, ShowsItsOwnNameOrElseThatOfItsLastFolder)
{
    NamedFileLocation location;
    EXPECT_EQ(location.getDisplayName().text, L"");

    GenericPath path;
    path.setFromLocalPath(L"/media/Clips");
    location.setPath(path);
    EXPECT_EQ(location.getDisplayName().text, L"Clips");

    location.setDisplayName(kDesktopText);
    EXPECT_EQ(location.getDisplayName().text, L"Desktop");
    EXPECT_EQ(location.getDisplayName().id, kDesktopText);
}

TEST(NamedFileLocation, WritesAResourceNameAsItsText)
{
    NamedFileLocation location({}, UIString(kDesktopText, ResStrFmt::upperCase, UIString::kEllipsis));
    location.id(IdStamp::null());
    EXPECT_EQ(membersOf(location), R"("Name":"DESKTOP..","Id":"","Path":{"id":""})");
}

TEST(WatchFolder, WritesWhatItHasRead)
{
    for (Text const& members : {R"("Name":"Café",)" + Text(kIdAndPath) + R"(,"ModTime":1234567890123,"QC":"strict")",
                                Text(kIdAndPath) + R"(,"ModTime":-1)"}) {
        WatchFolder folder({}, kDesktopText);
        folder.setQC("earlier");
        EXPECT_TRUE(readMembers(folder, members));
        EXPECT_EQ(folder.id(), kStamp);
        EXPECT_EQ(membersOf(folder), members);
    }
}

TEST(WatchFolder, ReadsAnyNumberAsATime)
{
    constexpr std::uint64_t kUnknown = WatchFolder::kUnknownModTime;
    std::pair<char const*, std::uint64_t> const cases[] = {
        {"0", 0},
        {"7.9", 7},
        {"-1", kUnknown},
        {"-2", kUnknown - 1},
        {"-9223372036854775808", 1ull << 63},
        {"1e19", 10'000'000'000'000'000'000u},
        {"18446744073709551616", kUnknown},
        {"-1e19", kUnknown},
        {"\"no number\"", kUnknown},
    };
    for (auto const& [stored, time] : cases) {
        WatchFolder folder;
        folder.setModTime(5);
        EXPECT_TRUE(readMembers(folder, Text(kIdAndPath) + R"(,"modtime":)" + stored));
        EXPECT_EQ(folder.modTime(), time) << stored;
    }

    WatchFolder folder;
    folder.setModTime(5);
    EXPECT_TRUE(readMembers(folder, kIdAndPath));
    EXPECT_EQ(folder.modTime(), kUnknown);
    EXPECT_EQ(membersOf(folder), Text(kIdAndPath) + R"(,"ModTime":-1)");
}

TEST(WatchFolder, LosesItsPathButNotItsOwnValuesInAFailedRead)
{
    WatchFolder good;
    ASSERT_TRUE(readMembers(good, Text(kIdAndPath) + R"(,"Name":"Old","ModTime":5,"QC":"q")"));

    std::pair<char const*, char const*> const cases[] = {
        {R"("damaged)", R"("Name":"Old","Id":"00000001000000023")"},
        {R"("Id":"short","Name":"New","Path":{"id":"x"},"ModTime":6)", R"("Name":"Old","Id":"")"},
        {R"("Id":"00000004000000056","Name":"New","path":{"id":"x"})", R"("Name":"New","Id":"00000004000000056")"},
    };
    for (auto const& [members, nameAndId] : cases) {
        WatchFolder folder = good;
        EXPECT_FALSE(readMembers(folder, members));
        EXPECT_EQ(membersOf(folder), Text(nameAndId) + R"(,"Path":{"id":""},"ModTime":5,"QC":"q")");
    }
}

}  // namespace
