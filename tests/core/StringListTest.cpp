/*
 * Pins down how a list of lines is cut, sorted and searched, and how the natural-order comparisons
 * rank texts. `linesOf` fills a list from one buffer and `printed` joins it into a single
 * bracketed text, so one literal checks order, count and empty lines together. The comparison test
 * runs a table of pairs both ways round and once more as wide text.
 */
#include "ruv/misc/core/StringList.h"

#include "ruv/misc/core/GrowString.h"
#include "ruv/misc/core/NaturalOrder.h"
#include "tests/support/Test.h"

namespace {

StringList linesOf(std::string_view text)
{
    StringList list;
    list.buildFromBuffer(text.data(), text.size());
    return list;
}

std::string printed(StringList const& list)
{
    GrowString text;
    list.printOn(text);
    return text.c_str();
}

int sign(int number)
{
    return (number > 0) - (number < 0);
}

TEST(StringList, KnowsEveryKindOfLineEnd)
{
    EXPECT_EQ(printed(linesOf("a\r\nb\n\nc")), "(a b  c)");
    // "\n\r" ends one line just as "\r\n" does, while "\r\r" ends two and so leaves an empty line.
    // The end after "c" adds no further line.
    EXPECT_EQ(printed(linesOf("a\n\rb\r\rc\r\n")), "(a b  c)");
    EXPECT_EQ(linesOf("\n").size(), 1u);
    EXPECT_EQ(linesOf("").size(), 0u);
}

TEST(StringList, StoresAnInclusiveRange)
{
    char const* const text = "abc";
    StringList list;
    list.storeText(text + 1, text + 1);
    // The last character lies before the first here, which is how an empty line is stored. The
    // list then holds "b" and "", so index 2 is past its end.
    list.storeText(text + 1, text);
    list.set(2, "ignored");
    EXPECT_EQ(printed(list), "(b )");
    EXPECT_EQ(list.get(2), "");
}

TEST(StringList, StaysSortedInItsSortMode)
{
    StringList list = linesOf("c\na\nB");
    list.sorted(true);
    EXPECT_EQ(printed(list), "(B a c)");
    list.setSortMode(StringList::SortMode::caseInsensitive);
    list.add("AA");
    EXPECT_EQ(printed(list), "(a AA B c)");

    StringList const copy = list;
    EXPECT_FALSE(copy.sorted());
    list = linesOf("Z\ny");
    // The list keeps its own sorted state and mode through both assignments, or "Z" would still
    // stand first. The copy above took over the order but not the sorted state.
    list = std::as_const(list);
    EXPECT_EQ(printed(list), "(y Z)");
    EXPECT_EQ(printed(copy), "(a AA B c)");
}

TEST(StringList, RemovesExactlyTheTextAskedForWhateverTheSortMode)
{
    for (char const* victim : {"ab", "Ab", "AB"}) {
        StringList list = linesOf("ab\nAb\nAB");
        list.setSortMode(StringList::SortMode::caseInsensitive);
        list.sorted(true);
        // The three spellings are equal in this sort mode, so finding an equal neighbour is not
        // enough: the exact spelling must be there.
        EXPECT_FALSE(list.remove("aB"));
        EXPECT_TRUE(list.remove(victim));
        EXPECT_FALSE(list.contains(victim));
        EXPECT_EQ(list.size(), 2u);
    }
}

TEST(NaturalOrder, ComparesNumbersByValueAndLettersWithoutCase)
{
    struct Case {
        std::string a, b;
        int order;
    };
    // 4294967297 is 2^32 + 1 and would rank below 2 if it were cut to 32 bits. In "a02b9" against
    // "a2b1" the leading zero decides before the later 9 and 1 are looked at.
    Case const cases[] = {
        {"file9", "File10", -1}, {"File10", "file10", 0}, {"x10y", "x9z", 1},    {"a", "1", 1},
        {"a02b", "a2b", -1},     {"4294967297", "2", 1},  {"v1.10", "v1.9", 1},  {"a1", "a1b", -1},
        {"ab1", "a2", 1},        {"", "0", -1},           {"a02b9", "a2b1", -1}, {"99999999999999999999", "3", 1},
    };
    for (auto const& [a, b, order] : cases) {
        SCOPED_TRACE(a + " against " + b);
        EXPECT_EQ(sign(strxcmp(a.c_str(), b.c_str())), order);
        EXPECT_EQ(sign(strxcmp(b.c_str(), a.c_str())), -order);
        EXPECT_EQ(sign(wstrxcmp(std::wstring(a.begin(), a.end()).c_str(), std::wstring(b.begin(), b.end()).c_str())),
                  order);
    }
    EXPECT_EQ(wstrxcmp(L"\u00C9t\u00E9", L"\u00E9T\u00C9"), 0);
    EXPECT_EQ(strxcmp(nullptr, ""), 0);
    EXPECT_EQ(strxcmp(nullptr, "x"), -1);
    EXPECT_EQ(strxcmp("x", nullptr), 1);
}

TEST(NaturalOrder, TheLooseComparisonSkipsWhiteSpaceAndReversesTheSign)
{
    EXPECT_EQ(strycmp("a b\t", " AB"), 0);
    EXPECT_EQ(strycmp("abc", "abd"), 1);
    // The result is the second character minus the first as they are written, here 66 - 97 = -31.
    // An ended text counts as 0.
    EXPECT_EQ(strycmp("a", "B"), 'B' - 'a');
    EXPECT_EQ(strycmp("", "x"), 'x');
    EXPECT_EQ(strycmp("x", "  "), -'x');
}

}  // namespace
