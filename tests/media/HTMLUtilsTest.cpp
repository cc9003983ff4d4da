#include "ruv/misc/media/HTMLUtils.h"

#include "tests/support/Test.h"

#include <cmath>
#include <string>

namespace {

using TextAlignment::eXAlign;

NormalisedRGB const kBlue(0, 0, 1);

TEST(HTMLUtils, WrapsTextWithoutEscapingIt)
{
    EXPECT_EQ(HTMLUtils::incidentalText(L"<b>\"&"), LR"(<font size="small" color="inactive"><b>"&</font>)");
    EXPECT_EQ(HTMLUtils::addParagraphTags(L"x"), L"<p>x</p>");
    EXPECT_EQ(HTMLUtils::addParagraphTags(L"x", eXAlign::right), LR"(<p align="right">x</p>)");
    EXPECT_EQ(HTMLUtils::addStyleTags(L"x", HTMLUtils::kBold | HTMLUtils::kItalic), L"<b><i>x</i></b>");
    EXPECT_EQ(HTMLUtils::addStyleTags(L"x", HTMLUtils::kItalic), L"<i>x</i>");
    EXPECT_EQ(HTMLUtils::addStyleTags(L"x", 0), L"x");
}

TEST(HTMLUtils, WritesOnlyTheSelectedRange)
{
    EXPECT_EQ(HTMLUtils::addParagraphTags(L"Hello world!", eXAlign::centred, 6, 5), LR"(<p align="center">world</p>)");
    EXPECT_EQ(HTMLUtils::addPreFormattedTags(L"abc", HTMLUtils::kWholeText, 1), L"<pre>abc</pre>");
    EXPECT_EQ(HTMLUtils::addPreFormattedTags(L"abc", 9, 1), L"<pre></pre>");
    EXPECT_EQ(HTMLUtils::addLinkTags(L"see a.b/c", 4, 99), LR"(<a href="http://a.b/c">a.b/c</a>)");
}

TEST(HTMLUtils, PutsASchemeOnlyBeforeAUrlWithoutOne)
{
    for (auto const& [url, href] : {std::pair{L"", L"http://"},
                                    {L"a.b", L"http://a.b"},
                                    {L"mailto:a", L"http://mailto:a"},
                                    {L"x-y://z", L"x-y://z"},
                                    {L"see http://z", L"see http://z"}})
        EXPECT_EQ(HTMLUtils::makeLink(L"L", url).view(), L"<a href=\"" + std::wstring(href) + L"\">L</a>") << url;
}

TEST(HTMLUtils, OnlyColourTagsPadTheColour)
{
    EXPECT_EQ(HTMLUtils::addColourTags(L"x", kBlue), LR"(<font color="#0000ff">x</font>)");
    EXPECT_EQ(HTMLUtils::smallText(L"x", kBlue), LR"(<font size="small" color="#ff">x</font>)");
    EXPECT_EQ(HTMLUtils::addFontTags(L"x", "Sans", kBlue), LR"(<font face="Sans" color="#ff">x</font>)");
}

TEST(HTMLUtils, AQuoteCannotEndAnAttribute)
{
    EXPECT_EQ(HTMLUtils::makeLink(L"\"", L"ftp://a\"b"), LR"(<a href="ftp://a&quot;b">"</a>)");
    EXPECT_EQ(HTMLUtils::addFontTags(L"x", "a\"", L"\"b"), LR"(<font face="a&quot;" color="&quot;b">x</font>)");
}

TEST(HTMLUtils, ConvertsColourNumbers)
{
    EXPECT_EQ(HTMLUtils::toHex({1, 0.5f, 0, 0.3f}), 0xFF8000u);
    EXPECT_EQ(HTMLUtils::toHex({0, std::nanf(""), 2}), 0x1FEu);
    EXPECT_EQ(HTMLUtils::fromHex(0x12FF8000), NormalisedRGB(1, 128 / 255.0f, 0, 1));
    for (unsigned grey = 0; grey <= 0xFFFFFF; grey += 0x010101)
        EXPECT_EQ(HTMLUtils::toHex(HTMLUtils::fromHex(grey)), grey);
}

}  // namespace
