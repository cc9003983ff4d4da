/*
 * Checks that typed values are kept as text in the settings, how loose text is parsed back, and
 * how a layer of text files ranks against stored values. The text layer is read once, so the tests
 * that need it write their files before they first use the configuration. Two templates carry the
 * type checks: one stores raw text and reads it as a type, the other follows a value from storing
 * to removal.
 */
#include "ruv/misc/config/RegistryConfig.h"

#include "ruv/misc/persist/Cookie.h"
#include "ruv/misc/persist/IdStamp.h"
#include "ruv/platform/base/Application.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iShell.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <limits>

namespace {

// Stores plain text and lets the type of the fallback choose the parser.
template <class T>
T readAs(char const* stored, T const& fallback)
{
    UserConfig().setValue("name", stored);
    return UserConfig().getValue("name", fallback);
}

// The two values must differ: `other` is the fallback of both reads, so the first proves that the
// value was found and the last that it is gone. The stored text is read through the shell, past
// the configuration's own parsing.
template <class T>
void expectStoredAs(T const& value, T const& other, WispenString<char> const& text)
{
    SCOPED_TRACE(text.c_str());
    RegistryConfig& config = UserConfig();
    EXPECT_EQ(config.setValue("name", value, "section"), iSettings::eResult::ok);
    EXPECT_EQ(OS().shell().getSettings(iSettings::eType::user)->get("name", "", "section"), text);
    EXPECT_TRUE(config.getValue("name", other, "section") == value);
    EXPECT_EQ(config.removeValue("name", "section"), iSettings::eResult::ok);
    EXPECT_TRUE(config.getValue("name", other, "section") == other);
}

TEST(RegistryConfig, KeepsEachTypeAsTextAndFallsBackWithoutIt)
{
    // The explicit type is needed because the two literals are arrays of different lengths, from
    // which no common T can be deduced.
    expectStoredAs<WispenString<char>>("a literal", "", "a literal");
    expectStoredAs(-12, std::numeric_limits<int>::min(), "-12");
    expectStoredAs(false, true, "false");
    expectStoredAs(0.1, 1e-300 / 3, "0.1");
    // The first two numbers take eight digits each and the third follows unpadded: 00000001,
    // 00000002, 3.
    expectStoredAs(IdStamp(1, 2, 3), IdStamp::null(), "00000001000000023");
    expectStoredAs(video_black, invalid_cookie, video_black.asString(false));
}

TEST(RegistryConfig, ParsesLooseTextByTheRulesOfTheWantedType)
{
    // Parsing stops at the first character that does not fit, so "12abc" is 12 and "-0x10" is 0. A
    // leading zero does not mean octal, and 0xFFFFFFFF wraps to -1. Text without digits gives 0,
    // not the fallback of 3.
    std::pair<char const*, int> const cases[] = {{"0x1F", 31}, {"0X10", 16}, {"010", 10},        {"12abc", 12},
                                                 {"abc", 0},   {"", 0},      {"0xFFFFFFFF", -1}, {"-0x10", 0}};
    for (auto const& [text, expected] : cases)
        EXPECT_EQ(readAs(text, 3), expected) << text;
    // Unlike a number, a bool falls back when its text is not recognised, and these spellings are
    // not.
    for (char const* text : {"True", "FALSE", "1", "0", ""}) {
        EXPECT_TRUE(readAs(text, true)) << text;
        EXPECT_FALSE(readAs(text, false)) << text;
    }
    EXPECT_EQ(readAs("abc", 2.5), 0);
    EXPECT_FALSE(readAs("?", video_black).valid());
    EXPECT_FALSE(readAs("?", IdStamp(1, 2, 3)).valid());
}

TEST(RegistryConfig, TheTextLayerIsReadOnceAndAnswersOnlyWithoutASection)
{
    // Names in the file match regardless of case, so ZOOM answers for "zoom". The line "bare" has
    // no value, so the stored 8 is used for it.
    auto const path = support::writeFile(OS().files().getConfigLocation() + L"userconfig.dat", "{\nZOOM 5\nbare\n}");
    RegistryConfig& config = UserConfig();
    // The file has been read by now, so the 6 is never seen.
    support::writeFile(path, "{\nzoom 6\n}");
    config.setValue("zoom", 7);
    config.setValue("bare", 8);

    EXPECT_EQ(config.getValue("zoom", 0), 5);
    EXPECT_EQ(config.getValue("zoom", 0, "section"), 0);
    EXPECT_EQ(config.getValue("bare", 0), 8);
    EXPECT_EQ(GlobalConfig().getValue("zoom", 0), 0);

    StdVector<iSettings::NameValuePair> pairs;
    EXPECT_TRUE(config.getMultipleValues(pairs));
    // The listing shows stored values, 7 for zoom and not the 5 of the text layer, and is ordered
    // by name rather than by time of storing.
    EXPECT_TRUE(pairs == (StdVector<iSettings::NameValuePair>{{"bare", "8"}, {"zoom", "7"}}));
}

TEST(RegistryConfig, ListingIntoTwoVectorsAppends)
{
    UserConfig().setValue("name", "value", "section");
    Vector<WispenString<char>> names;
    Vector<WispenString<char>> values;
    // "section" adds its pair twice and "other" adds nothing, which makes two entries.
    for (char const* section : {"section", "other", "section"})
        UserConfig().getMultipleValues(names, values, section);
    ASSERT_EQ(names.size(), 2);
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(names[1] + "=" + values[1], "name=value");
}

TEST(RegistryConfig, TheUsersOwnGlobalTextLayerHoldsOverTheCommonOne)
{
    auto const common = OS().files().getConfigLocation() + L"config.dat";
    // Without the user's own file the common path is the answer, even before that file exists.
    EXPECT_EQ(getConfigDatLocation(), common);

    support::writeFile(common, "{\nfrom common\n}");
    auto const own = Qv::Application::instance().getUserDataDir() + L"Preferences/config.dat";
    support::writeFile(own, "{\nfrom own\n}");
    EXPECT_EQ(getConfigDatLocation(), own);
    EXPECT_EQ(GlobalConfig().getValue("from", "nowhere"), "own");
}

}  // namespace
