#include "ruv/platform/base/AttribValuePair.h"
#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/base/WhiteSpace.h"
#include "tests/support/Test.h"

namespace {

TEST(TextCase, ChangesOnlyAsciiInNarrowTextAndEveryLetterInWide)
{
    EXPECT_EQ(Qv::toUpper("`az{ \u00E9"), "`AZ{ \u00E9");
    EXPECT_EQ(Qv::toLower("@AZ[ \u00C9"), "@az[ \u00C9");
    EXPECT_EQ(Qv::toUpper(L"i\u00E9\u0436"), L"I\u00C9\u0416");
    EXPECT_EQ(Qv::toLower(L"I\u00C9\u0416"), L"i\u00E9\u0436");
}

TEST(TextCase, LeavesItsArgumentAlone)
{
    WispenString<char> const text = "Reel";
    EXPECT_EQ(Qv::toLower(text), "reel");
    EXPECT_EQ(text, "Reel");
}

TEST(TextCase, MatchesAnEndingWithOrWithoutCase)
{
    WispenString<wchar_t> const name = L"clip.\u00C9d5";
    EXPECT_TRUE(Qv::endsWith(name, L".\u00C9d5"));
    EXPECT_FALSE(Qv::endsWith(name, L".\u00E9D5"));
    EXPECT_TRUE(Qv::endsWith(name, L".\u00E9D5", false));
    EXPECT_FALSE(Qv::endsWith(name, L"my clip.\u00C9d5", false));
    EXPECT_TRUE(Qv::endsWith(name, L'5'));
    EXPECT_FALSE(Qv::endsWith(WispenString<char>(), '/'));
}

TEST(WhiteSpace, IsTheSixAsciiSpaces)
{
    EXPECT_TRUE(isEssentiallyEmpty(" \t\n\v\f\r"));
    EXPECT_TRUE(isEssentiallyEmpty(WispenString<wchar_t>()));
    EXPECT_FALSE(isEssentiallyEmpty(L"  . "));
    EXPECT_FALSE(isEssentiallyEmpty("\xA0"));
    EXPECT_EQ(Qv::pack(" a b\t\r\nc "), "abc");
}

TEST(AttribValuePair, SplitsAtTheFirstSeparatorAndTrimsNothing)
{
    struct {
        char const* text;
        char const* name;
        char const* value;
        bool valid;
    } const cases[] = {
        {"a=b", "a", "b", true}, {" a = b=c ", " a ", " b=c ", true}, {"a=", "a", "", true},
        {"=b", "", "b", false},  {"a:b", "a:b", "", false},           {"", "", "", false},
    };
    for (auto const& [text, name, value, valid] : cases) {
        SCOPED_TRACE(text);
        Qv::AttribValuePair const pair(text, '=');
        EXPECT_EQ(pair.name(), name);
        EXPECT_EQ(pair.value(), value);
        EXPECT_EQ(pair.valid(), valid);
    }
}

TEST(AttribValuePair, WritesWhatItReads)
{
    Qv::AttribValuePair const pair("name", "x:y", ':');
    EXPECT_EQ(pair.asString('='), "name=x:y");
    EXPECT_EQ(Qv::AttribValuePair(pair.asString(), ':'), pair);
}

}  // namespace
