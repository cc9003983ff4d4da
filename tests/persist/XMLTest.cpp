/*
 * Runs the XML parser on short texts and compares names, values, sections, attributes and paths
 * with what is expected, then does the same for escaping. Helpers build deeply nested input and
 * flatten results into lists or one string. Three outcomes are kept apart: text whose tags pair up
 * answers in full, text whose tags don't pair up has names but no values, and text that can't be
 * cut into tags or is nested too deep has no named tags. Further tests bound the memory that a
 * query takes.
 */
#include "ruv/misc/persist/XMLEscaping.h"
#include "ruv/misc/persist/XMLParser.h"
#include "tests/support/MeasuringAllocator.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<WispenString<char>>;
using eTagType = XMLParser::eTagType;

// A length of 0 takes the text up to its null. The tests query the result without calling parse(),
// and often after a temporary `text` has gone, so the parser can't depend on the caller's buffer.
XMLParser parsed(std::string const& text)
{
    return {text.c_str(), 0};
}

std::string repeated(std::string_view text, unsigned times)
{
    std::string all;
    for (unsigned i = 0; i < times; ++i)
        all += text;
    return all;
}

/// `inside` within so many elements, each opened by `opening`.
std::string nested(unsigned levels, std::string_view opening, std::string_view inside)
{
    // The closing tags are always "</a>", so `opening` must open an element named a, with or
    // without attributes.
    return repeated(opening, levels) + std::string(inside) + repeated("</a>", levels);
}

// Serves tags, attributes, values and sections alike, as each has a `value`.
template <class Item>
Texts valuesOf(std::vector<Item> const& items)
{
    Texts values;
    for (Item const& item : items)
        values.push_back(item.value);
    return values;
}

/// Such as "a[x=1]" for each tag.
std::string outline(std::vector<XMLParser::Tag> const& tags)
{
    WispenString<char> text;
    for (auto const& tag : tags) {
        text += tag.name + "[";
        for (auto const& attribute : tag.attributes)
            text += attribute.name + "=" + attribute.value + ";";
        text += "]";
    }
    return text.c_str();
}

TEST(XMLParser, AnswersByNameAfterTheTextIsGone)
{
    // The quoted ">" belongs to x and doesn't end the tag. The declaration, the DOCTYPE and the
    // comment aren't elements, so they have no place in the run of tags from <a> to </a>.
    auto const xml = parsed(R"(<?xml version="1.0"?><!DOCTYPE x><a x="1>"><b>t&lt;</b></a><!-- end -->)");
    EXPECT_TRUE(xml.checkStructure());
    EXPECT_TRUE(xml.hasTag("b", 0));
    EXPECT_FALSE(xml.hasTag("b", 1) || xml.hasTag("B", 0) || xml.hasTag("xml", 0));

    EXPECT_EQ(xml.getValue("b", 0).value, "t&lt;");
    EXPECT_EQ(xml.getValue("b", 0).path, (Texts{"a", "b"}));
    // A section's opening tag is written anew from the name alone; its attributes come separately.
    EXPECT_EQ(xml.getSection("a", 0).value, "<a><b>t&lt;</b></a>");
    EXPECT_EQ(valuesOf(xml.getSection("a", 0).attributes), Texts{"1>"});
    EXPECT_EQ(xml.getSection("a", 1).value, "");
    EXPECT_EQ(outline(xml.getTags("a", 0)), "a[x=1>;]b[]b[]a[]");
    EXPECT_EQ(valuesOf(xml.getTags("b", 0)), (Texts{"t&lt;", ""}));
    EXPECT_TRUE(xml.getTags("a", 1).empty());
}

// The path of the deep c would be a, b, c but is cut to two names. Queries by index pass over
// <c/>, so index 1 is "high" and index 2 finds nothing, while the lists do include it, as an empty
// value or as "<c></c>".
TEST(XMLParser, TheTopLevelIsAPathOfAtMostTwoNames)
{
    auto const xml = parsed("<a><b><c>deep</c><c/></b><c>high</c></a>");
    EXPECT_EQ(xml.getValue("c", 0).path, (Texts{"a", "b"}));
    EXPECT_EQ(xml.getValue("c", 1).value, "high");
    EXPECT_EQ(xml.getValue("c", 2).path, Texts{});
    EXPECT_EQ(valuesOf(xml.getValues("c")), (Texts{"deep", "", "high"}));
    EXPECT_EQ(xml.getSection("c", 0).value, "<c>deep</c>");
    EXPECT_EQ(valuesOf(xml.getSections("c")), (Texts{"<c>deep</c>", "<c></c>", "<c>high</c>"}));
    EXPECT_EQ(valuesOf(xml.getSections_TopLevel("c")), (Texts{"<c></c>", "<c>high</c>"}));
    EXPECT_FALSE(xml.hasTag("c", 2));
}

TEST(XMLParser, AValueIsTheRawTextUpToTheMatchingTag)
{
    // Line breaks just before the closing tag are dropped, but leading ones and blanks stay. An
    // outer element comes before those inside it. Tags within CDATA or a comment take no part in
    // matching, yet stay in the raw value. In the last case the quoted <a> before the first
    // element isn't a tag.
    std::pair<char const*, Texts> const cases[] = {
        {"<a>\r\n x \r\n\n</a>", {"\r\n x "}},
        {"<a>\r\n</a>", {""}},
        {"<a>1<a>2</a>3</a><a>4</a>", {"1<a>2</a>3", "2", "4"}},
        {"<a>5\" > 4</a>", {"5\" > 4"}},
        {"<a><![CDATA[</a>]]><!--<a>--></a>", {"<![CDATA[</a>]]><!--<a>-->"}},
        {"<a>1 < 2</a>", {"1 < 2"}},
        {"\"<a>\"<a>x</a>", {"x"}},
    };
    for (auto const& [text, values] : cases)
        EXPECT_EQ(valuesOf(parsed(text).getValues("a")), values) << text;
}

TEST(XMLParser, OnlyBlanksEndNamesAndOnlyDoubleQuotesMakeAttributes)
{
    auto const xml = parsed("<r><?p v=\"1\"?><a x = \"1 = 2\" y='2' z=\"\" w/><b\tc/>< d=\"4\"/></><></></r>");
    auto const tags = xml.getTags("r", 0);
    // A single-quoted value is no value: y='2' runs into the next name, which becomes y'2'z with
    // the blanks and the equals sign gone. The lone w vanishes, and the tab stays inside the name.
    EXPECT_EQ(outline(tags), "r[]p[v=1;]a[x=1 = 2;y'2'z=;]b\tc[][d=4;][][][]r[]");
    ASSERT_EQ(tags.size(), 9u);
    EXPECT_EQ(tags[1].kind, eTagType::declaration);
    // Both ends are offsets of the brackets themselves: "<r>" takes 0 to 2, and the 11 characters
    // of the declaration take 3 to 13.
    EXPECT_EQ(tags[1].start, 3u);
    EXPECT_EQ(tags[1].end, 13u);
    EXPECT_EQ(tags[5].kind, eTagType::emptyElement);
    EXPECT_EQ(tags[6].kind, eTagType::opening);
    EXPECT_EQ(tags[8].kind, eTagType::closing);
}

TEST(XMLParser, TagsThatDoNotPairUpHaveNamesButNoValues)
{
    for (char const* text : {"<a>x</a></a>", "<a>x</a><b>", "<a><b>x</a></b>"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parsed(text).checkStructure());
        EXPECT_EQ(valuesOf(parsed(text).getValues("a")), Texts{""});
    }
    // A name that isn't found answers with the elements still open at the end of the text: here a
    // and b, but none where the tags pair up.
    EXPECT_EQ(parsed("<a><b>").getValue("c", 0).path, (Texts{"a", "b"}));
}

TEST(XMLParser, TextThatCannotBeCutIntoTagsHasNoNames)
{
    // One bad end costs the whole text its names, even those of the complete <a></a> before it. In
    // the last text the open quote swallows the ">".
    for (char const* text : {"", "><a></a>", "<a></a><!--", "<a></a><![CDATA[]]", "<a></a><", "<a></a><b x=\">"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parsed(text).hasTag("a", 0));
        EXPECT_FALSE(parsed(text).checkStructure());
    }
}

TEST(XMLParser, ReadsTagsNestedAsDeepAsTheLimit)
{
    constexpr unsigned kLevels = XMLParser::kMaxDepth;
    auto const xml = parsed(nested(kLevels, "<a>", "x"));
    // Each level inside the outermost adds the 7 characters of "<a></a>", and the x adds one. Two
    // levels would give 7 + 1 = 8, for "<a>x</a>".
    EXPECT_EQ(xml.getValue("a", 0).value.size(), (kLevels - 1) * 7 + 1);
    EXPECT_EQ(xml.getSection("a", kLevels - 1).value, "<a>x</a>");
}

TEST(XMLParser, TextNestedDeeperThanTheLimitHasNoTags)
{
    constexpr unsigned kLimit = XMLParser::kMaxDepth;
    // Depth counts, not the number of tags: an empty element at the limit is fine, and so is
    // closing one element before opening the next.
    std::pair<std::string, bool> const cases[] = {
        {nested(kLimit + 1, "<a>", "x"), false},
        {nested(100'000, "<a>", "x"), false},
        {nested(kLimit, "<a>", "<a/>"), true},
        {repeated("<a>", kLimit), true},
        {repeated("<a>", kLimit + 1), false},
        {repeated("<a>", kLimit) + "</a><a>", true},
        // What can't be cut into tags has tags of no kind, and each is as if it opened an element.
        {repeated("<a/>", kLimit) + "<!--", true},
        {repeated("<a/>", kLimit + 1) + "<!--", false},
    };
    support::MeasuringAllocator const memory(64 << 20);  // Far more than any of these needs.
    for (auto const& [text, withTags] : cases) {
        SCOPED_TRACE(text.substr(0, 8) + "... " + std::to_string(text.size()));
        auto const xml = parsed(text);
        if (withTags) {
            // Text that can't be cut has lost its names, so its tags answer to the empty one.
            EXPECT_TRUE(xml.hasTag("a", 0) || xml.hasTag("", 0));
            continue;
        }
        EXPECT_FALSE(xml.checkStructure());
        for (char const* name : {"a", ""}) {
            EXPECT_FALSE(xml.hasTag(name, 0));
            EXPECT_TRUE(xml.getTags(name, 0).empty());
            EXPECT_TRUE(xml.getValues(name).empty());
            EXPECT_TRUE(xml.getSections(name).empty());
            EXPECT_EQ(xml.getValue(name, 0).path, Texts{});
        }
    }
}

TEST(XMLParser, AQueryTakesASmallMultipleOfTheMemoryOfWhatItGives)
{
    auto const xml = parsed(nested(1'000, R"(<a n="1">)", "x"));
    support::MeasuringAllocator memory(std::int64_t{1} << 30);
    // `result` must stay alive until live() is read, or nothing would be held. The values alone
    // come to about 6.5 million characters, since each of the 1,000 levels adds 13 to those around
    // it, so the ratio isn't blurred by small allocations.
    auto const measure = [&](auto query) {
        memory.restartPeak();
        std::int64_t const before = memory.live();
        auto const result = query();
        std::int64_t const held = memory.live() - before;
        EXPECT_GT(held, 1'000'000);
        EXPECT_LE(memory.peak() - before, 3 * held);
    };
    measure([&] { return xml.getTags("a", 0); });
    measure([&] { return xml.getValues("a"); });
    measure([&] { return xml.getSections("a"); });
}

TEST(XMLParser, AQueryWhoseResultsWouldDwarfTheTextGivesNothing)
{
    // Under 1 MB of text, whose every match would carry a path thousands of names long, or a value of most of the text.
    auto const xml = parsed(nested(4'000, "<a>", repeated("<a/>", 200'000)));
    // Shows that the empty answers below come from the size of the results and not from tags that
    // don't pair up.
    ASSERT_TRUE(xml.checkStructure());
    support::MeasuringAllocator const memory(std::int64_t{1} << 30);
    EXPECT_TRUE(xml.getTags("a", 0).empty());
    EXPECT_TRUE(xml.getValues("a").empty());
    EXPECT_TRUE(xml.getSections("a").empty());
    // The 200,000 empty elements, plus the opening and closing tag around them.
    EXPECT_EQ(xml.getTags("a", 3'999).size(), 200'002u);  // The innermost element's run fits.
}

TEST(XMLParser, ReadsACountedTextOrAFile)
{
    // The count of 8 stops right after </a>. The unfinished "<cut" would otherwise cost the text
    // its names, and "><" would be found across the cut.
    XMLParser counted("<a>x</a><cut", 8);
    counted.parse();
    EXPECT_EQ(valuesOf(counted.getValues("a")), Texts{"x"});
    // The match at 1 lies before the start, so the one in </a> at 6 is given.
    EXPECT_EQ(counted.find("a>", 2), 6);
    EXPECT_EQ(counted.find("><", 0), -1);
    EXPECT_EQ(counted.getTagType(XMLParser::Tag{}), eTagType::opening);

    support::writeFile(support::scratchPath(L"a.xml"), "<a>y</a>");
    EXPECT_EQ(XMLParser(support::scratchPath(L"a.xml")).getValue("a", 0).value, "y");
    EXPECT_FALSE(XMLParser(support::scratchPath(L"missing.xml")).checkStructure());
}

TEST(XMLEscaping, DecodingUndoesExactlyOneEncoding)
{
    WispenString<char> text = "a<b & \"c\">'&lt;'\xC3\xA9";
    // Source and target are the same string, so the result must not overwrite input that is still
    // to be read.
    XMLEncode(text, text);
    EXPECT_EQ(text, "a&lt;b &amp; &quot;c&quot;&gt;&apos;&amp;lt;&apos;\xC3\xA9");
    // "&amp;lt;" must give "&lt;" and not "<", so decoded text isn't decoded again. The numeric
    // reference stays as it is.
    XMLDecode(text, text + "&#38;");
    EXPECT_EQ(text, "a<b & \"c\">'&lt;'\xC3\xA9&#38;");
    EXPECT_EQ(XMLEncode(L"<\u00E9"), "&lt;\xC3\xA9");
}

}  // namespace
