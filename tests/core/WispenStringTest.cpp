/*
 * Checks a string whose copies share one buffer until one of them is edited, along with splitting,
 * trimming and substitution. Two random tests drive it: one predicts after each edit the capacity
 * and whether the buffer stayed, the other compares the text with a standard string while a copy
 * must keep its old contents. A third model covers appends with NULs inside, since copying stops
 * at the first NUL and fills the rest with NULs. The random generators have fixed seeds, so a
 * failing round can be repeated.
 */
#include "ruv/misc/core/WispenString.h"

#include "ruv/misc/core/StringSplit.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Test.h"

#include <algorithm>
#include <bit>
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
    // The capacity includes the terminator: "abc" needs 4 and gets 4, while "abcd" needs 5 and
    // gets 8. An empty text has no buffer of its own.
    for (auto [text, capacity] : {std::pair{"", 0u}, {"a", 2u}, {"ab", 4u}, {"abc", 4u}, {"abcd", 8u}})
        EXPECT_EQ(Text(text).capacity(), capacity) << text;
    EXPECT_EQ(WideText(L"abcde").capacity(), 8u);
    // `createImpl` does not round up: 5 characters and the terminator make 6.
    EXPECT_EQ(Text::createImpl(5, false).capacity(), 6u);
    EXPECT_EQ(Text::createImpl(0, false).capacity(), 0u);
    EXPECT_STREQ(Text(nullptr).c_str(), "");
}

TEST(WispenString, OnlyASoleHolderEditsInPlace)
{
    Text first = "ab";
    char const* const buffer = first.c_str();
    Text second = first;
    // The character is already an 'a', so nothing changes and the two strings go on sharing.
    second.setAt(0, 'a');
    EXPECT_EQ(second.c_str(), buffer);

    second.append('x');
    // `second` has moved to a buffer of its own by now, which leaves `first` the sole holder of
    // the old one. "aby" and its terminator just fill the capacity of 4, so the address stays.
    first.append('y');
    EXPECT_EQ(second, "abx");
    EXPECT_EQ(first, "aby");
    first = "xyz";
    first.erase(2);
    EXPECT_EQ(first.c_str(), buffer);

    first = "long";
    EXPECT_EQ(first.capacity(), 8u);
    // Cutting to nothing gives the buffer up instead of keeping its 8 places.
    first.resize(0);
    EXPECT_EQ(first.capacity(), 0u);
}

/// The capacity of a new buffer for `length` characters.
unsigned grown(unsigned length)
{
    // One more than the length makes room for the terminator: 3 gives 4, 4 gives 8.
    return length == 0 ? 0 : std::bit_ceil(length + 1);
}

TEST(WispenString, EditsInPlaceOnlyAsTheSoleHolderAndElseFollowsTheGrowthRule)
{
    std::mt19937 random(2);
    Text text;
    Text other;
    for (int round = 0; round < 20'000; ++round) {
        // Now and then `other` starts to share the buffer or lets go of it, so the edits below
        // meet both a shared and a sole buffer.
        if (random() % 3 == 0)
            other = random() % 2 ? text : Text();
        unsigned const length = text.size();
        unsigned const capacity = text.capacity();
        char const* const buffer = text.c_str();
        // An empty text holds no buffer and so does not count as a sole holder.
        bool const sole = capacity != 0 && other.c_str() != buffer;
        unsigned const n = random() % 12;
        unsigned const pos = random() % 12;

        bool stays = true;  // Also for an edit that changes nothing.
        unsigned expected = capacity;
        auto const inPlaceOrNew = [&](unsigned newLength) {
            // The comparison is strict because the terminator needs a place too: capacity 8 takes
            // 7 characters. A new length of 0 drops the buffer.
            stays = newLength != 0 && sole && newLength < capacity;
            return stays ? capacity : grown(newLength);
        };
        auto const inNew = [&](unsigned newLength) {
            stays = false;
            return grown(newLength);
        };
        // Beyond 100 characters only case 0 is drawn, which brings the text back to at most 11.
        switch (random() % (length > 100 ? 1 : 7)) {
        case 0:
            expected = inPlaceOrNew(n);
            text = std::string(n, 'a').c_str();
            break;
        case 1:
            expected = n == 0 ? capacity : inPlaceOrNew(length + n);
            text.append("abcdefghijkl", n);
            break;
        case 2:
            expected = inPlaceOrNew(n);
            text.resizeFor(n);
            break;
        case 3:
            expected = n == length ? capacity : inPlaceOrNew(n);
            text.resize(n);
            break;
        case 4:
            expected = sole || capacity == 0 ? capacity : inNew(length);
            text.unshare();
            break;
        case 5:  // A stretch in the middle goes to a new buffer, and a tail is cut as `resize` cuts it.
            // An erase from the end or beyond does nothing. With length 10, `pos` 4 and `n` 3, the
            // 7 characters left go to a new buffer of 8. An `n` of 0 takes this path as well and
            // moves the unchanged text to a new buffer.
            if (pos < length)
                expected = pos + n < length ? inNew(length - n) : inPlaceOrNew(pos);
            text.erase(pos, n);
            break;
        default:
            // A replacement takes a new buffer even where the old one has room. With length 10,
            // `pos` 8 and `n` 5, only 2 characters can go, so the new length is 11 and the
            // capacity 16.
            if (pos < length)
                expected = inNew(length - std::min(n, length - pos) + 3);
            text.replace(pos, n, "xyz", 3);
        }
        ASSERT_EQ(text.capacity(), expected) << "round " << round;
        // Without a buffer there is no address worth comparing.
        if (expected != 0) {
            ASSERT_EQ(text.c_str() == buffer, stays) << "round " << round;
        }
    }
}

TEST(WispenString, AMoveHandsTheBufferOn)
{
    Text first = "ab";
    char const* const buffer = first.c_str();
    Text second = std::move(first);
    EXPECT_TRUE(first.empty());
    // This works in place only if the move left `second` as the sole holder. Had it merely shared,
    // the append would go to a new buffer.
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
        // Half of the copies share the buffer and half are built from the characters, so both the
        // shared and the sole case get edited.
        WideText const copy = random() % 2 ? text : WideText(text.view());
        std::wstring const before = model;
        unsigned const pos = random() % (model.size() + 2);
        // One count in eight is at or just under the largest unsigned value, where `pos + count`
        // would wrap around if it were added carelessly.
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
            // A position past the end makes the standard string throw, while this one leaves the
            // text alone, so the model is edited only inside its range.
            model = pos < model.size() ? model.erase(pos, count) : model;
            break;
        case 3:
            text.replace(pos, count, text.c_str() + from, tail.size());
            // At `pos == size()` the standard string would append the tail, but this one changes
            // nothing.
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
    // Appending a NUL character added nothing, so five characters are shared here. The new buffer
    // gets "ab" and then three NULs, while `holder` keeps "de" behind its NUL.
    text.unshare();
    EXPECT_EQ(text.view(), "ab\0\0\0"sv);
    EXPECT_EQ(holder.view(), "ab\0de"sv);
    EXPECT_EQ(holder, Text("ab"));
    EXPECT_EQ(std::hash<Text>()(holder), std::hash<Text>()("ab"));

    Text padded = "abcd";
    // The source is "d" and the terminator. The new "d" lands where that terminator stood, so a
    // copy that looked for the end while writing would meet "d" again and not stop.
    padded.append(padded.c_str() + 3, 3);
    EXPECT_EQ(padded.view(), "abcdd\0\0"sv);
    for (unsigned count : {1u, 6u}) {  // In place, and in a new buffer.
        Text grown = "ab";
        // A null source adds `count` NULs.
        grown.append(nullptr, count);
        EXPECT_EQ(grown.view(), "ab" + std::string(count, '\0'));
    }
    // Characters compare as unsigned, so 0xE9 ranks above "z" even where plain char is signed.
    EXPECT_LT(Text("z"), Text("\xE9"));
}

/// What an append of `count` characters from `source` must add: up to its first NUL, then NULs.
template <class T>
std::basic_string<T> appendedPart(std::basic_string<T> const& source, unsigned count)
{
    // From "ab", NUL, "c" with a count of 4 this takes "ab" and pads it to four characters.
    // Without a NUL, `find` gives the largest size and `count` decides.
    std::basic_string<T> part = source.substr(0, std::min<std::size_t>(count, source.find(T())));
    part.resize(count, T());
    return part;
}

template <class T>
void checkAppendsAgainstTheModel()
{
    std::mt19937 random(3);
    WispenString<T> text;
    std::basic_string<T> model;
    for (int round = 0; round < 20'000; ++round) {
        if (model.size() > 200) {
            text = WispenString<T>();
            model.clear();
        }
        unsigned const count = random() % 24;
        std::basic_string<T> source(random() % 24, T('a' + random() % 26));
        if (!source.empty() && random() % 4 == 0)
            source[random() % source.size()] = T();
        // A new buffer gets the old text as every copy does: up to its first NUL.
        bool const regrows = count != 0 && std::size_t{text.size()} + count >= text.capacity();
        std::basic_string<T> const kept = regrows ? appendedPart(model, text.size()) : model;
        if (random() % 3 ==
            0) {  // A tail of the text, read up to its terminator, or past it when `count` reaches that far.
            unsigned const from = random() % (model.size() + 1);
            model = kept + appendedPart(model.substr(from), count);
            text.append(text.c_str() + from, count);
        } else {
            model = kept + appendedPart(source, count);
            text.append(source.c_str(), count);
        }
        ASSERT_EQ(text.view(), model) << "round " << round;
        ASSERT_EQ(text[text.size()], T()) << "round " << round;
    }
}

TEST(WispenString, AppendsUpToTheFirstNulAndPadsAsAModelDoesAtEveryShortCount)
{
    checkAppendsAgainstTheModel<char>();
    checkAppendsAgainstTheModel<wchar_t>();
}

TEST(WispenString, SubstitutesFromLeftToRightWithoutSearchingWhatItPutIn)
{
    struct Case {
        char const *text, *find, *with, *result;
    };
    // "aabb" without its "ab" leaves another "ab", which stays because the search goes on behind
    // the replacement. In "aaa" the pair found first is replaced and the last "a" remains.
    for (auto [text, find, with, result] :
         {Case{"aaa", "a", "aa", "aaaaaa"}, Case{"aaa", "aa", "b", "ba"}, Case{"abcb", "b", nullptr, "ac"},
          Case{"b", "b", "", ""}, Case{"aabb", "ab", "", "ab"}}) {
        EXPECT_EQ(Text(text).substitute(find, with).view(), result) << text;
    }
    // A NUL in the replacement cuts the text that each later replacement copies, as `replace` would.
    Text const nul("x\0y", 3);
    EXPECT_EQ(Text("a,b").substitute(",", nul).view(), "ax\0\0b"sv);
    // The last replacement copies what stands before it only up to the first NUL, so "b", the
    // second "x" and "c" turn into NULs. Its own "x" and the "d" after it are written later and
    // survive. The length is still 4 + 3 * 3 = 13.
    EXPECT_EQ(Text("a,b,c,d").substitute(",", nul).view(), "ax\0\0\0\0\0\0\0x\0\0d"sv);
    EXPECT_EQ(Text("a,b,c").substitute(",", Text("x\0", 2)).view(), "ax\0\0x\0c"sv);

    Text const text = "abc";
    // With nothing to replace, the result shares the buffer of the text. An empty or null search
    // text counts as not found.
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
    // "abc" fills its buffer of 4. The first three edits need more room, and the last two take a
    // new buffer in any case, so each one has to allocate.
    std::function<void()> const edits[] = {
        [&] { text += "defgh"; },
        [&] { text = "defgh"; },
        [&] { text.resizeFor(9); },
        [&] { text.erase(0, 1); },
        [&] { text.replace(0, 1, "x", 1); },
    };
    for (auto const& edit : edits) {
        // The temporary allocator lives until the end of the full expression, so it is in force
        // while `edit` runs and gone before the text is checked.
        EXPECT_THROW((support::FailingAllocator(0), edit()), Qv::Exception::BadAlloc);
        EXPECT_EQ(text.view(), "abc");
    }
    // In 32 bits 3 + 4294967295 wraps to 2, which would seem to fit the buffer, so the sum has to
    // be checked.
    EXPECT_THROW(text.append("x", ~0u), Qv::Exception::BadAlloc);
    // 2^31 characters and a terminator would round up to 2^32, which an unsigned capacity cannot
    // hold.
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
    // A separator at either end adds no empty piece, as ",a," shows. An empty text gives one empty
    // piece even when empty pieces are dropped. With separators kept, a piece that is nothing but
    // its separator counts as empty. A quote after a backslash does not open a quoted stretch, so
    // the comma behind it still cuts.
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
