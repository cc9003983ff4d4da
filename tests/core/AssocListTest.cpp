#include "ruv/misc/core/AssocList.h"

#include "ruv/misc/core/GrowString.h"
#include "ruv/platform/base/TextEncoding.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <cerrno>
#include <sstream>

namespace {

WispenString<wchar_t> listFile()
{
    return support::scratchPath(L"list.txt");
}

std::string printed(AssocListRep const& list)
{
    GrowString out;
    list.printOn(out, "%s=%s", "|");
    return out.c_str();
}

TEST(AssocList, SharesRecordsAndKeepsValuesThatAreAlreadyThere)
{
    AssocList first;
    AssocList second;
    second += first;
    EXPECT_FALSE(second.rep());
    EXPECT_EQ(*AssocListIter(second), nullptr);

    first["a"]->value = "1";
    first["b"]->value = "2";
    second += SmartPtr(new AssocListRec("b", "own"));
    second += SmartPtr<AssocListRec>();
    second += first;
    second += second;
    first.demand().set("a", "new");
    EXPECT_EQ(second.demand().get("A"), "");

    std::ostringstream walked;
    for (AssocListIter it(second); *it; ++it)
        walked << **it << ';';
    EXPECT_EQ(walked.str(), "b own;a new;");
}

TEST(AssocList, PrintsLongValuesInFull)
{
    std::string const value(5000, '%');
    AssocListRep list;
    list.set("a", value.c_str());
    list.set("b", "2");
    EXPECT_EQ(printed(list), "a=" + value + "|b=2");
}

TEST(AssocList, ReadsWordsQuotesEscapesAndComments)
{
    constexpr std::pair<char const*, char const*> kCases[] = {
        {"alpha \t beta gamma\r\nalone\n", "alpha=beta|alone="},
        {" indented 1\n\n\"\" 2\n", ""},
        {"a 1\nb 2\na 3\nlast 4", "a=3|b=2"},
        {"a\"b c\"d \"open e\nf \"\" g\n", "ab cd=open e|f="},
        {"a \\\"\\\\\\*\\/\\n\\\n", "a=\"\\*/\\n\\"},
        {"a \"x//y\"\nb x\\//y\nc 1 // unfinished", "a=x|b=x//y"},
        {"a/* \n **/b /*/ */ c\\/* */d\ne /* f\n", "ab=cd"},
        {"\xFF /\xFF\n", "\xFF=/\xFF"},
    };
    for (auto const& [text, pairs] : kCases)
        EXPECT_EQ(printed(AssocListRep(toUTF8(support::writeFile(listFile(), text)).c_str())), pairs) << text;
}

TEST(AssocList, EscapesOnlyWhatWouldBeMisread)
{
    AssocListRep list;
    list.set("one two", R"(C:\media a/b */)");
    list.set("url", R"(http://x/*"\)");
    ASSERT_TRUE(list.writeToFile(toUTF8(listFile())));
    EXPECT_EQ(support::readFile(listFile()), R"("one two" "C:\media a/b */")"
                                             "\n"
                                             R"("url" "http:/\/x/\*\"\\")"
                                             "\n");
}

TEST(AssocList, EveryShortTextOfSpecialCharactersReadsBack)
{
    constexpr std::string_view kAlphabet = "\"\\*/ a";
    constexpr std::size_t kLongest = 4;
    std::vector<std::string> texts{""};
    AssocListRep list;
    for (std::size_t i = 0; texts[i].size() < kLongest; ++i) {
        for (char const c : kAlphabet) {
            texts.push_back(texts[i] + c);
            list.set(texts.back().c_str(), texts.back().c_str());
        }
    }
    ASSERT_TRUE(list.writeToFile(toUTF8(listFile())));
    EXPECT_EQ(printed(AssocListRep(toUTF8(listFile()).c_str(), true)), printed(list));
}

TEST(AssocList, RefusesALineFeedBeforeTouchingTheFile)
{
    AssocListRep list;
    list.set("a", "two\nlines");
    EXPECT_FALSE(list.writeToFile(toUTF8(support::writeFile(listFile(), "kept"))));
    EXPECT_EQ(support::readFile(listFile()), "kept");
}

TEST(AssocList, ReportsFilesThatFail)
{
    AssocListRep list;
    list.set("a", "1");
    EXPECT_FALSE(list.writeToFile(support::scratchFolder().c_str()));
    EXPECT_FALSE(list.writeToFile("/dev/full"));
    EXPECT_FALSE(list.readFromFile(support::scratchFolder().c_str()));
    EXPECT_EQ(list.error(), 0);
    EXPECT_FALSE(list.readFromFile(toUTF8(listFile())));
    EXPECT_EQ(list.error(), ENOENT);
    EXPECT_EQ(printed(list), "a=1");
}

}  // namespace
