#include "ruv/misc/persist/JSONElement.h"

#include "ruv/misc/persist/JSONRendering.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/MeasuringAllocator.h"
#include "tests/support/Test.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using JSON::Element;
using Lines = std::vector<WispenString<wchar_t>>;

constexpr unsigned short kFirst = 0;

/// `levels` elements, each the only child of the one before.
Qv::Ptr<Element> chainOf(unsigned levels)
{
    auto const root = Qv::makePtr<Element>();
    auto last = root;
    while (--levels > 0)
        last = last->addChild({});
    return root;
}

TEST(JSONElement, FindsTheFirstAttributeInAnyCaseButChildrenOnlyExactly)
{
    Element element;
    element.addAttrib("name", "caf\xC3\xA9");
    element.addAttrib("Name", "second");
    element.addAttrib("size", 3.0);
    element.addAttrib("on", false);
    auto const child = element.addChild("path");
    element.addChild("path");

    EXPECT_EQ(element.getWString("NAME"), L"caf\u00E9");
    EXPECT_EQ(element.getString(1), "second");
    EXPECT_EQ(element.getStringAttribName(1), "Name");
    EXPECT_EQ(element.getString("name").data(), element.getString(kFirst).data());
    EXPECT_EQ(element.getNum("SIZE", 9), 3);
    EXPECT_FALSE(element.getBool("On", true));
    EXPECT_TRUE(element.hasString("naMe") && element.hasNum("Size") && element.hasBool("ON"));
    EXPECT_FALSE(element.hasString("size") || element.hasNum("siz") || element.hasBool(nullptr));
    EXPECT_EQ(element.getChild("path"), child);
    EXPECT_FALSE(element.getChild("PATH"));
}

TEST(JSONElement, ReachesUnnamedEntriesByANullOrEmptyName)
{
    Element element;
    element.addAttrib("named", "x");
    element.addAttrib({}, "y");
    element.addAttrib("", false);
    auto const child = element.addChild({});

    EXPECT_EQ(element.getString(nullptr), "y");
    EXPECT_EQ(element.getString(""), "y");
    EXPECT_FALSE(element.getBool(nullptr, true));
    EXPECT_EQ(element.getChild(nullptr), child);
}

TEST(JSONElement, GivesDefaultsForWhatIsAbsent)
{
    Element const empty;
    EXPECT_EQ(empty.getString("a"), "");
    EXPECT_EQ(empty.getNum("a", 7), 7);
    EXPECT_TRUE(empty.getBool("a", true));
    EXPECT_EQ(empty.getWString(kFirst), L"");
    EXPECT_EQ(empty.getNum(kFirst), -1);
    EXPECT_FALSE(empty.getBool(kFirst));
    EXPECT_FALSE(empty.getChild(kFirst));
    EXPECT_EQ(empty.getChildName(kFirst), "");
}

TEST(JSONElement, FollowsAPathOnlyWhenEveryStepExists)
{
    using Path = StdVector<WispenString<char>>;
    Element root;
    auto const inner = root.addChild("a")->addChild("b");

    EXPECT_EQ(root.getChild(Path{"a", "b"}), inner);
    EXPECT_FALSE(root.getChild(Path{}));
    EXPECT_FALSE(root.getChild(Path{"a", "x"}));
    EXPECT_FALSE(root.getChild(Path{"x", "a"}));
}

TEST(JSONElement, CountsStopAt65535AndLaterEntriesAreKept)
{
    Element element;
    for (int i = 0; i < 65'536; ++i)
        element.addChild({});
    auto const last = element.addChild("last");

    EXPECT_EQ(element.getNumChildren(), 65'535);
    EXPECT_EQ(element.getChild("last"), last);
    EXPECT_EQ(element.getChildren().size(), 65'537u);
}

TEST(JSONElement, AHeldChildKeepsItsSubtreeWhenADeepTreeGoes)
{
    auto root = chainOf(300'000);
    auto const held = root->getChild(kFirst)->getChild(kFirst);
    root.decRef();

    unsigned levels = 0;
    for (auto element = held; element; element = element->getChild(kFirst))
        ++levels;
    EXPECT_EQ(levels, 299'998u);
    EXPECT_EQ(held.useCount(), 1u);
}

TEST(JSONElement, ReleasesADeepTreeWhoseChildrenAreEachHeldTwice)
{
    auto const leaf = Qv::makePtr<Element>();
    auto root = leaf;
    for (int i = 0; i < 300'000; ++i) {
        auto const parent = Qv::makePtr<Element>();
        parent->addChild({}, parent->addChild({}, root));
        root = parent;
    }
    root.decRef();
    EXPECT_EQ(leaf.useCount(), 1u);
}

TEST(JSONRendering, ListsMembersByKindWithCommasBetweenThem)
{
    auto const root = Qv::makePtr<Element>();
    auto const path = root->addChild("path");
    root->addAttrib("on", true);
    root->addAttrib("scale", 2.5);
    root->addAttrib("name", "\xC3\xA9\"");
    root->addAttrib("none", "null");
    path->addAttrib({}, 0x1p40);
    path->addAttrib({}, 16'777'217.25);
    root->addChild({});

    Lines const expected{L"{",
                         L"   \"name\" : \"\u00E9\"\",",
                         L"   \"none\" : null,",
                         L"   \"scale\" : 2.5,",
                         L"   \"on\" : true,",
                         L"   \"path\" : {",
                         L"      1099511627776,",
                         L"      16777218",
                         L"   },",
                         L"   {",
                         L"   }",
                         L"}"};
    EXPECT_EQ(JSON::toStrings(root).stdVec(), expected);
    EXPECT_EQ(JSON::toStrings(nullptr).stdVec(), (Lines{L"{", L"}"}));
}

TEST(JSONRendering, ShowsWholeNumbersBeyond64Bits)
{
    auto const root = Qv::makePtr<Element>();
    root->addAttrib({}, 0x1p64);
    WispenVector<WispenString<wchar_t>> lines;
    JSON::toStrings(root, lines, 0);
    EXPECT_EQ(lines.stdVec(), Lines{L"18446744073709551616"});
}

TEST(JSONRendering, RendersTwoThousandLevels)
{
    auto const lines = JSON::toStrings(chainOf(2000));
    ASSERT_EQ(lines.size(), 4000u);
    EXPECT_EQ(lines[1999].view(), std::wstring(3 * JSON::kMaxIndentedDepth, L' ') + L"{");
    EXPECT_EQ(lines[2000].view(), std::wstring(3 * JSON::kMaxIndentedDepth, L' ') + L"}");
}

TEST(JSONRendering, IndentsThreeSpacesALevelUpToTheDeepestIndentedLevel)
{
    unsigned const levels = JSON::kMaxIndentedDepth + 3;
    auto const root = chainOf(levels);
    auto const indent = [](unsigned depth) { return std::wstring(3 * std::min(depth, JSON::kMaxIndentedDepth), L' '); };

    Lines expected{L"{"};
    auto element = root;
    for (unsigned depth = 1; depth <= levels; ++depth, element = element->getChild(kFirst)) {
        element->addAttrib("n", double(depth));
        expected.emplace_back(indent(depth) + L"\"n\" : " + std::to_wstring(depth) + (depth < levels ? L"," : L""));
        if (depth < levels)
            expected.emplace_back(indent(depth) + L"{");
    }
    for (unsigned depth = levels - 1; depth > 0; --depth)
        expected.emplace_back(indent(depth) + L"}");
    expected.push_back(L"}");
    EXPECT_EQ(JSON::toStrings(root).stdVec(), expected);

    WispenVector<WispenString<wchar_t>> lines;
    JSON::toStrings(root->getChild(kFirst), lines, 65'535);
    EXPECT_EQ(lines[0].view(), indent(65'535) + L"\"n\" : 2,");
}

TEST(JSONRendering, TakesMemoryInProportionToTheDepth)
{
    constexpr unsigned kLevels = 20'000;
    constexpr std::int64_t kBytesPerLevel = 2'048;
    auto const root = chainOf(kLevels);
    support::CapturedLog log;
    support::MeasuringAllocator const memory(kLevels * kBytesPerLevel);
    std::size_t lines = 0;
    EXPECT_NO_THROW(lines = JSON::toStrings(root).size());
    EXPECT_EQ(lines, 2 * kLevels);
    EXPECT_NO_THROW(JSON::log(root));
}

TEST(JSONRendering, LogsEachLineAsUTF8)
{
    auto const root = Qv::makePtr<Element>();
    root->addAttrib("%s", "\xC3\xA9");
    support::CapturedLog log;
    JSON::log(root);
    EXPECT_EQ(log.take(), "{\n   \"%s\" : \"\xC3\xA9\"\n}\n");
}

}  // namespace
