#include "ruv/misc/media/TextSearch.h"
#include "tests/support/Test.h"

#include <string>

using namespace TextSearch;
using enum eMatchMethod;

TEST(TextSearch, FindsAPattern)
{
    struct Case {
        char const* text;
        char const* pattern;
        unsigned flags;
        bool found;
    };
    Case const cases[] = {
        {"Hello World", "world", 0, true},
        {"abc", "", kWholeWords, true},
        {"", "", 0, true},
        {"", "?", 0, false},
        {"ab", "ab?", 0, false},
        {"clip0001", "001", 0, true},
        {"aaab", "aab", 0, true},
        {"caf\xC3\xA9", "F\xC3\xA9", 0, true},
        {"Hello World", "w?rld", kWholeWords, true},
        {"Hello World", "wor", kWholeWords, false},
        {"ab", "b", kWholeWords, false},
        {"a_b", "b", kWholeWords, false},
        {"ab bc (b)", "b", kWholeWords, true},
        {"a a ab a b", "a b", kWholeWords, true},
        {"re-edit", "re.edit", 0, false},
        {"re-edit", "re.edit", kLoosePunctuation, true},
        {"re--edit", "re..edit", kLoosePunctuation, true},
        {"re edit", "re.edit", kLoosePunctuation, false},
        {"a-b", "a.b", kLoosePunctuation, false},
    };
    for (Case const& c : cases)
        EXPECT_EQ(find(c.text, c.pattern, c.flags), c.found) << c.pattern << " in " << c.text;
    EXPECT_FALSE(find(nullptr, "a", 0));
}

TEST(TextSearch, MatchesByEachMethod)
{
    // For the methods from 0 to 9, in order.
    auto const outcomes = [](char const* text, char const* wanted) {
        std::string row;
        for (unsigned method = 0; method <= 9; ++method)
            row += match(text, Criterion(wanted, eMatchMethod{method}), 0) ? 'y' : '-';
        return row;
    };
    EXPECT_EQ(outcomes("Clip", "cLIP"), "-yyyy-----");
    EXPECT_EQ(outcomes("Clip", "cl"), "-yy---y-y-");
    EXPECT_EQ(outcomes("Clip", "IP"), "-y-y-y--y-");
    EXPECT_EQ(outcomes("Clip", "clips"), "-----y-yy-");
    EXPECT_EQ(outcomes("clip12", "clip9"), "------yyy-");
    EXPECT_EQ(outcomes("abc", ""), "-y----y-y-");
    EXPECT_EQ(outcomes("", ""), "-y--y-----");
}

TEST(TextSearch, MethodsComeBackFromTheirNames)
{
    std::string stored;
    std::wstring shown;
    for (unsigned value = 0; value <= 8; ++value) {
        eMatchMethod const method{value};
        stored.append(getPersistableString(method).view()).push_back('|');
        shown.append(getDisplayString(method).view()).push_back('|');
        EXPECT_EQ(matchMethodFromPersistableString(getPersistableString(method)), method);
        EXPECT_EQ(matchMethodFromDisplayString(getDisplayString(method)), method);
    }
    EXPECT_EQ(stored, "|Contains|StartsWith|EndsWith|Equals|LessThan|GreaterThan|DoesNotContain|DoesNotEqual|");
    EXPECT_EQ(shown, L"|contains|starts with|ends with|equals|less than|greater than|does not contain|does not equal|");
    EXPECT_EQ(matchMethodFromPersistableString("contains"), none);
}

TEST(TextSearch, MarkupHasOneMarkerAtMost)
{
    std::pair<char const*, Criterion> const cases[] = {
        {"", {"", contains}},          {"*", {"*", contains}},        {"**", {"*", endsWith}},
        {"abc*", {"abc", startsWith}}, {"*abc*", {"abc*", endsWith}}, {"=a*", {"=a", startsWith}},
        {"=x", {"x", equals}},         {">x", {"x", greaterThan}},    {"<x", {"x", lessThan}},
        {"!^x", {"^x", doesNotEqual}}, {"^x", {"x", doesNotContain}}, {"x=", {"x=", contains}}};
    for (auto const& [markup, criterion] : cases) {
        EXPECT_EQ(Criterion::fromMarkupString(markup), criterion) << markup;
        EXPECT_EQ(criterion.getMarkupString(), markup);
    }
    EXPECT_EQ(Criterion("x", none).getMarkupString(), "");
}

TEST(TextSearch, ATypedTextBecomesAList)
{
    struct Case {
        char const* typed;
        std::size_t criteria;
        char const* joined;
    };
    Case const cases[] = {{"", 1, ""},
                          {" ", 0, ""},
                          {"   ", 0, ""},
                          {"AND", 1, "AND"},
                          {"AND red OR", 1, "red"},
                          {" red   blue* ", 2, "red AND blue"},
                          {"red | blue & green", 3, "red OR blue AND green"},
                          {"red OR AND blue", 2, "red OR blue"},
                          {"red and blue", 3, "red AND and AND blue"}};
    for (Case const& c : cases) {
        Criteria const list(c.typed);
        EXPECT_EQ(list.criteria().size(), c.criteria) << c.typed;
        EXPECT_EQ(list.asCriterion().text, c.joined) << c.typed;
        EXPECT_EQ(list.empty(), *c.joined == '\0') << c.typed;
    }
}

TEST(TextSearch, AListIsMatchedFromLeftToRight)
{
    Criteria const list("a OR b AND c");
    EXPECT_FALSE(match("a", list, 0));
    EXPECT_TRUE(match("ac", list, 0));
    EXPECT_TRUE(match("bc", list, 0));
    EXPECT_FALSE(match("bc", list, kWholeWords));
    EXPECT_TRUE(match("anything", Criteria("  "), 0));
    EXPECT_TRUE(match(L"caf\u00E9", Criteria(L"*\u00E9 ^tea"), 0));

    std::string many;
    for (int i = 0; i < 70'000; ++i)
        many += "a ";
    EXPECT_FALSE(match("a", Criteria((many + "b").c_str()), 0));
}

TEST(TextSearch, AListIsEditedByIndex)
{
    Criteria list(Criterion("a", startsWith));
    list.addCriterion(LogicalOperator("or"), {"b", contains});
    list.setCriterion(1, {"c", equals});
    list.setCriterion(5, {"d", equals});

    EXPECT_EQ(list.asString(), "a");
    EXPECT_EQ(list.asCriterion(), Criterion("a c", startsWith));
    EXPECT_EQ(list.getCriterion(5), Criterion("", contains));
    EXPECT_EQ(list.getOperator(5).type, LogicalOperator::eType::none);
    EXPECT_TRUE(match("a", list, 0));
    EXPECT_FALSE(match("c", list, 0));
}

TEST(TextSearch, SafePostIncStaysOnTheTerminator)
{
    char const* position = "a";
    EXPECT_EQ(*safePostInc(position), 'a');
    EXPECT_EQ(safePostInc(position), position);
    EXPECT_EQ(*position, '\0');
}
