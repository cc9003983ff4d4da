#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/files/FileFunctions.h"
#include "tests/commands/CommandFixture.h"
#include "tests/support/Sandbox.h"
#include "tests/support/WholeFile.h"

namespace {

constexpr unsigned kPreferences = EditorPreferences::kPreferencesSection;
constexpr unsigned kKeys = EditorPreferences::kKeyAssignmentsSection;

class PreferencesFile : public CommandFixture {
protected:
    PreferencesFile() { define("P", {kKeyA}); }

    WispenString<wchar_t> const path = support::scratchPath(L"exported");
};

TEST_F(PreferencesFile, HoldsAndRestoresTheChosenSections)
{
    for (auto const* name : {"b", "B", "a"})
        prefs().setPreference(name, "x=\\y");
    keys().bindCommandToKey("P", kKeyB);
    std::string const preferenceLines = "[EditorPreferences]\r\nB=x=\\y\r\na=x=\\y\r\nb=x=\\y";
    std::string const keyLines = "[KeyAssignments2]\r\ntrue:GlobalCommands:\"P\":0x0042::::\r\n3:Version";
    for (auto const& [sections, bytes] : {std::pair{kPreferences, preferenceLines},
                                          {kKeys, keyLines},
                                          {~0u, preferenceLines + "\r\n\r\n" + keyLines}}) {
        ASSERT_TRUE(prefs().exportTo(path, sections));
        EXPECT_EQ(support::readFile(path), bytes);
    }

    keys().resetToDefault();
    prefs().setPreference("a", "changed");
    ASSERT_TRUE(prefs().importFrom(path, kPreferences));
    EXPECT_EQ(prefs().getPreference("a", ""), "x=\\y");
    EXPECT_EQ(keys().getKeysAssignedToCommand("P"), Keys{kKeyA});

    prefs().setPreference("a", "changed");
    ASSERT_TRUE(prefs().importFrom(path, kKeys));
    EXPECT_EQ(prefs().getPreference("a", ""), "changed");
    EXPECT_EQ(keys().getKeysAssignedToCommand("P"), (Keys{kKeyA, kKeyB}));
}

TEST_F(PreferencesFile, CarriesTextThatWouldBreakALine)
{
    char const* const awkward = " a=b\r\n\n[KeyAssignments2]\020n\020";
    prefs().setPreference(awkward, awkward);
    ASSERT_TRUE(prefs().exportTo(path, kPreferences));
    Vector<WispenString<char>> lines;
    prefs().exportTo(lines);

    prefs().removePreference(awkward);
    ASSERT_TRUE(prefs().importFrom(path, kPreferences | kKeys));
    EXPECT_EQ(prefs().getPreference(awkward, ""), awkward);
    EXPECT_EQ(keys().findCommandBoundToKey(kKeyA), "P");

    prefs().removePreference(awkward);
    prefs().importFrom(lines);
    EXPECT_EQ(prefs().getPreference(awkward, ""), awkward);
}

TEST_F(PreferencesFile, HasSectionsOnlyBetweenBlankLines)
{
    support::writeFile(path, "note\n[EditorPreferences]\nearly=1\n \t\n# [EditorPreferences] here\n"
                             "malformed\n=1\nkept=1\nempty=\n \nlate=1\n[KeyAssignments2]");
    ASSERT_TRUE(prefs().importFrom(path, kPreferences | kKeys));
    StdVector<iSettings::NameValuePair> pairs;
    prefs().getAVPairs(pairs);
    EXPECT_EQ(pairs, (StdVector<iSettings::NameValuePair>{{"empty", ""}, {"kept", "1"}}));
    EXPECT_EQ(keys().findCommandBoundToKey(kKeyA), "P");
}

TEST_F(PreferencesFile, ReportsWhatItCannotWriteOrRead)
{
    EXPECT_FALSE(prefs().exportTo(path, 0));
    EXPECT_FALSE(fileExists(path));
    EXPECT_FALSE(prefs().exportTo(L"", kKeys));
    EXPECT_FALSE(prefs().exportTo(support::scratchPath(L"no folder/exported"), kKeys));
    EXPECT_FALSE(prefs().importFrom(path, kKeys));
}

}  // namespace
