#include "ruv/misc/core/WispenString.h"

#include "ruv/misc/core/StringSplit.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Test.h"

#include <functional>
#include <random>
#include <string>
#include <utility>

using namespace std::string_view_literals;

namespace {

using Text = WispenString<char>;
using WideText = WispenString<wchar_t>;

TEST(WispenString, CapacityIsThePowerOfTwoAboveTheLength)
{
    for (auto [text, capacity] : {std::pair{"", 0u}, {"a", 2u}, {"ab", 4u}, {"abc", 4u}, {"abcd", 8u}})
        EXPECT_EQ(Text(text).capacity(), capacity) << text;
    EXPECT_EQ(WideText(L"abcde").capacity(), 8u);
    EXPECT_EQ(Text::createImpl(5, false).capacity(), 6u);
    EXPECT_EQ(Text::createImpl(0, false).capacity(), 0u);
    EXPECT_STREQ(Text(nullptr).c_str(), "");
}

TEST(WispenString, OnlyASoleHolderEditsInPlace)
{
    Text first = "ab";
    char const* const buffer = first.c_str();
    Text second = first;
    second.setAt(0, 'a');
    EXPECT_EQ(second.c_str(), buffer);

    second.append('x');
    first.append('y');
    EXPECT_EQ(second, "abx");
    EXPECT_EQ(first, "aby");
    first = "xyz";
    first.erase(2);
    EXPECT_EQ(first.c_str(), buffer);

    first = "long";
    EXPECT_EQ(first.capacity(), 8u);
    first.resize(0);
    EXPECT_EQ(first.capacity(), 0u);
}

TEST(WispenString, AMoveHandsTheBufferOn)
{
    Text first = "ab";
    char const* const buffer = first.c_str();
    Text second = std::move(first);
    EXPECT_TRUE(first.empty());
    second.append('c');
    EXPECT_EQ(second.c_str(), buffer);

    first = "xyz";
    first = std::move(second);
    EXPECT_EQ(first.c_str(), buffer);
    EXPECT_TRUE(second.empty());
}

TEST(WispenString, EditsLikeAStandardStringAndNeverChangesACopy)
{
    std::mt19937 random(1);
    WideText text;
    std::wstring model;
    for (int round = 0; round < 20'000; ++round) {
        WideText const copy = random() % 2 ? text : WideText(text.view());
        std::wstring const before = model;
        unsigned const pos = random() % (model.size() + 2);
        unsigned const count = random() % 8 == 0 ? ~0u - random() % 3 : random() % 6;
        // The source of each edit is a tail of the string itself.
        unsigned const from = random() % (model.size() + 1);
        std::wstring const tail = model.substr(from);

        switch (model.size() > 100 ? 0 : random() % 6) {
        case 0:
            text = text.c_str() + from;
            model = tail;
            break;
        case 1:
            text.append(text.c_str() + from, tail.size());
            model += tail;
            break;
        case 2:
            text.erase(pos, count);
            model = pos < model.size() ? model.erase(pos, count) : model;
            break;
        case 3:
            text.replace(pos, count, text.c_str() + from, tail.size());
            model = pos < model.size() ? model.replace(pos, count, tail) : model;
            break;
        case 4:
            ASSERT_EQ(text.substr(pos, count).view(), pos < model.size() ? model.substr(pos, count) : L"");
            break;
        default:
            model += static_cast<wchar_t>(L'a' + random() % 26);
            text += model.back();
        }
        ASSERT_EQ(text.view(), model);
        ASSERT_EQ(text[text.size()], L'\0');
        ASSERT_EQ(copy.view(), before);
    }
}

TEST(WispenString, CopyingAndComparingStopAtANul)
{
    Text text = "abcde";
    text.append('\0');
    text.setAt(2, '\0');
    Text const holder = text;
    text.unshare();
    EXPECT_EQ(text.view(), "ab\0\0\0"sv);
    EXPECT_EQ(holder.view(), "ab\0de"sv);
    EXPECT_EQ(holder, Text("ab"));
    EXPECT_EQ(std::hash<Text>()(holder), std::hash<Text>()("ab"));

    Text padded = "abcd";
    padded.append(padded.c_str() + 3, 3);
    EXPECT_EQ(padded.view(), "abcdd\0\0"sv);
    for (unsigned count : {1u, 6u}) {  // In place, and in a new buffer.
        Text grown = "ab";
        grown.append(nullptr, count);
        EXPECT_EQ(grown.view(), "ab" + std::string(count, '\0'));
    }
    EXPECT_LT(Text("z"), Text("\xE9"));
}

TEST(WispenString, SubstitutesFromLeftToRightWithoutSearchingWhatItPutIn)
{
    struct Case {
        char const *text, *find, *with, *result;
    };
    for (auto [text, find, with, result] :
         {Case{"aaa", "a", "aa", "aaaaaa"}, Case{"aaa", "aa", "b", "ba"}, Case{"abcb", "b", nullptr, "ac"},
          Case{"b", "b", "", ""}, Case{"aabb", "ab", "", "ab"}}) {
        EXPECT_EQ(Text(text).substitute(find, with).view(), result) << text;
    }
    Text const text = "abc";
    for (char const* find : {"x", "", static_cast<char const*>(nullptr)})
        EXPECT_EQ(text.substitute(find, text).c_str(), text.c_str());
}

TEST(WispenString, TrimsOnlyBlanks)
{
    EXPECT_EQ(trimSpaces(Text("  a b  ")).view(), "a b");
    EXPECT_EQ(trimSpaces(Text(" \ta\t ")).view(), "\ta\t");
    EXPECT_EQ(trimSpaces(WideText(L"   ")).capacity(), 0u);
}

TEST(WispenString, KeepsItsTextWhenItCannotGrow)
{
    Text text = "abc";
    std::function<void()> const edits[] = {
        [&] { text += "defgh"; },
        [&] { text = "defgh"; },
        [&] { text.resizeFor(9); },
        [&] { text.erase(0, 1); },
        [&] { text.replace(0, 1, "x", 1); },
    };
    for (auto const& edit : edits) {
        EXPECT_THROW((support::FailingAllocator(0), edit()), Qv::Exception::BadAlloc);
        EXPECT_EQ(text.view(), "abc");
    }
    EXPECT_THROW(text.append("x", ~0u), Qv::Exception::BadAlloc);
    EXPECT_THROW(text.resize(1u << 31), Qv::Exception::BadAlloc);
    EXPECT_EQ(text.view(), "abc");
}

TEST(StringSplit, CutsPiecesAsTheOptionsSay)
{
    struct Case {
        char const* text;
        unsigned options;
        StdVector<Text> pieces;
    };
    Case const cases[] = {
        {"a,b,,c", 0, {"a", "b", "", "c"}},
        {"a,b,,c", Qv::kDropEmptyPieces, {"a", "b", "c"}},
        {"a,b,,c", Qv::kKeepSeparators, {"a,", "b,", ",", "c"}},
        {"a,b,,c", Qv::kKeepSeparators | Qv::kDropEmptyPieces, {"a,", "b,", "c"}},
        {",a,", 0, {"a"}},
        {",", Qv::kDropEmptyPieces, {""}},
        {",,", 0, {""}},
        {",,", Qv::kDropEmptyPieces, {}},
        {"", Qv::kDropEmptyPieces, {""}},
        {R"(a,"b,c",d)", Qv::kRespectQuotes, {"a", R"("b,c")", "d"}},
        {R"(a,"b,c",d)", 0, {"a", R"("b)", R"(c")", "d"}},
        {R"(a\",b)", Qv::kRespectQuotes, {R"(a\")", "b"}},
    };
    for (auto const& [text, options, expected] : cases) {
        StdVector<Text> pieces;
        Qv::split(Text(text), ',', pieces, options);
        EXPECT_EQ(pieces, expected) << text << " with options " << options;
    }
}

}  // namespace
