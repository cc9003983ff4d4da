#include "ruv/misc/files/text.h"

#include "ruv/misc/files/MemoryFile.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <algorithm>
#include <random>

namespace {

// In these tests '|' is the cursor and '~' a soft break.

constexpr char kSoft = '\xB2';

text textOf(std::string picture, unsigned size = 100)
{
    std::ranges::replace(picture, '~', kSoft);
    text result(size);
    for (char character : picture) {
        if (character != '|')
            result.insert(character);
    }
    while (result.getindex() > picture.find('|'))
        result.backpop();
    result.setchange(false);
    return result;
}

std::string pictureOf(buf const& buffer)
{
    std::string picture = std::string(buffer.beforeCursor()) + '|' + std::string(buffer.afterCursor());
    std::ranges::replace(picture, kSoft, '~');
    return picture;
}

int lineByCounting(buf const& buffer)
{
    return 1 + std::ranges::count_if(buffer.beforeCursor(), [](char c) { return c == '\n' || c == kSoft; });
}

struct Case {
    void (text::*operation)();
    char const* before;
    char const* after;
};

constexpr Case kCases[] = {
    {&text::crsup, "abc\nde|f", "ab|c\ndef"},
    {&text::crsup, "a\ndef|", "a|\ndef"},
    {&text::crsup, "ab~def|", "a|b~def"},
    {&text::crsup, "ab|c", "ab|c"},
    {&text::crsup, "~a|", "|~a"},
    {&text::crsdown, "a|b\ncd", "ab\nc|d"},
    {&text::crsdown, "abc|\nd\ne", "abc\nd|\ne"},
    {&text::crsdown, "a|bc", "abc|"},
    {&text::linefwd, "|ab\nc", "ab|\nc"},
    {&text::linefwd, "|ab~c", "a|b~c"},
    {&text::linefwd, "|~a", "|~a"},
    {&text::lineback, "a\nbc|", "a\n|bc"},
    {&text::lineback, "a\nb\n|c", "a\n|b\nc"},
    {&text::parafwd, "|a~b\fc", "a~b\f|c"},
    {&text::paraback, "a\nb~c |", "a\n|b~c "},
    {&text::wordfwd, "a|b  cd", "ab  |cd"},
    {&text::wordfwd, "|.,ab cd", ".,ab |cd"},
    {&text::wordfwd, "|. ab cd", ". |ab cd"},
    {&text::wordfwd, "|..", "..|"},
    {&text::wordback, "ab cd  |", "ab |cd  "},
    {&text::wordback, "ab cd.. |", "ab |cd.. "},
    {&text::wordback, "ab ..|", "ab |.."},
    {&text::worddel, "a |bc d", "a |d"},
    {&text::worddel, "a |bc~~de", "a |de"},
    {&text::wordrub, "a bc |d", "a |d"},
    {&text::linedel, "a|bc\nd", "a|\nd"},
    {&text::linedel, "ab|~cd", "ab|~cd"},
    {&text::linerub, "a\nbc|d", "a\n|d"},
    {&text::linerub, "a\n|b", "a\n|b"},
    {&text::linekill, "a\nb|b\nc", "a\n|c"},
    {&text::paradel, "a|b~c\nd", "a|\nd"},
    {&text::paradel, "ab|", "ab|"},
    {&text::paradel, "a|bc", "a|"},
    {&text::pararub, "a\nbcd|e", "a\n|de"},
    {&text::exchange, "ab|c", "ac|b"},
    {&text::exchange, "a~|b", "b|a"},
    {&text::exchange, "|ab", "|ab"},
};

TEST(GapText, MovesAndDeletes)
{
    for (Case const& each : kCases) {
        text edited = textOf(each.before);
        (edited.*each.operation)();
        EXPECT_EQ(pictureOf(edited), each.after) << "from " << each.before;
    }
}

TEST(GapText, KnowsItsLineAfterAnyOperations)
{
    std::minstd_rand random;
    text edited(40);
    for (int step = 0; step < 50'000; ++step) {
        switch (random() % 12) {
        case 0:
            (edited.*kCases[random() % std::size(kCases)].operation)();
            break;
        case 1:
            random() % 2 ? edited.del() : edited.rub();
            break;
        case 2:
            random() % 2 ? edited.flipblock() : edited.noteblock();
            break;
        case 3:
            edited.findline(random() % 6);
            break;
        case 4:
            random() % 2 ? edited.paste() : void(edited.resize_buf(random() % 80));
            break;
        default:
            edited.insert("ab .\n\f\xB2\xB3\xFF"[random() % 9]);
        }
        ASSERT_EQ(edited.getline(), lineByCounting(edited)) << step;
    }
}

TEST(GapText, CutsABlockThatWasMarkedBeforeAResize)
{
    text edited = textOf("ax\nz|b", 8);
    edited.flipblock();
    edited.findindex(1);
    edited.noteblock();
    EXPECT_EQ(edited.resize_buf(100'000), 0);
    EXPECT_EQ(edited.getblockstart(), edited.topointer(1));
    EXPECT_EQ(edited.del(), 0);
    EXPECT_EQ(pictureOf(edited), "a|b");
    EXPECT_STREQ(text::getclipboard(), "x\nz");

    text other = textOf("(|)");
    other.paste();
    EXPECT_EQ(pictureOf(other), "(x\nz|)");
}

TEST(GapText, LosesNoBystanders)
{
    text swapped = textOf("a|bc");
    swapped.setovertype(true);
    swapped.exchange();
    EXPECT_EQ(pictureOf(swapped), "b|ac");

    text cut = textOf("a|b\xFFxyz");
    cut.setblock(true);
    cut.toend();
    cut.backpop();
    cut.noteblock();
    cut.blockdel(false);
    EXPECT_EQ(pictureOf(cut), "a|z");

    text wrapped = textOf("a|b~cd");
    wrapped.setblock(true);
    wrapped.forpop();
    wrapped.noteblock();
    wrapped.blockdel(true);
    wrapped.paste();
    EXPECT_EQ(pictureOf(wrapped), "ab|cd");
}

TEST(GapText, CountsOrEstimatesItsLines)
{
    text edited(70'000);
    EXPECT_EQ(edited.getnumlines(false), 0);
    for (int line = 0; line < 600; ++line)
        strins(edited, (std::string(99, 'x') + '\n').c_str());
    edited.findline(1);
    EXPECT_EQ(edited.getnumlines(true), 612);
    EXPECT_TRUE(edited.atstart());
    edited.findline(90);
    EXPECT_EQ(edited.getnumlines(true), 612);
    edited.findline(100);
    EXPECT_EQ(edited.getnumlines(true), 606);
    edited.rub();
    EXPECT_EQ(edited.getnumlines(false), 600);
}

TEST(GapText, LoadsMergesAndSaves)
{
    auto const path = support::writeFile(support::scratchPath(L"a"), "12345");
    text edited = textOf("a|b", 15);
    EXPECT_EQ(edited.merge(path), 1);
    EXPECT_EQ(pictureOf(edited), "a|123b");
    EXPECT_EQ(edited.save(path), 1);
    EXPECT_EQ(support::readFile(path), "a123b");
    EXPECT_TRUE(edited.getchanged());
    EXPECT_EQ(edited.load(edited.getfilename()), 1);
    EXPECT_EQ(pictureOf(edited), "|a123b");
    EXPECT_FALSE(edited.getchanged());

    auto const other = support::scratchPath(L"b");
    support::FailingFiles files;
    for (auto operation :
         {support::FileOperation::open, support::FileOperation::write, support::FileOperation::close}) {
        files.failAll(operation);
        EXPECT_EQ(edited.save(other), -1);
    }
    files.failNone();
    EXPECT_EQ(edited.getfilename(), path);
    EXPECT_EQ(text(2).save(other), 1);
    EXPECT_EQ(edited.load(other), -1);
}

TEST(GapBuffer, EditsAtTheCursor)
{
    buf tiny(0);
    EXPECT_EQ(tiny.insert(kSoft), kSoft);
    EXPECT_FALSE(tiny.getchanged());
    EXPECT_EQ(strins(tiny, "abc"), -1);
    EXPECT_EQ(pictureOf(tiny), "~a|");

    buf edited = textOf("|abcdef");
    EXPECT_EQ(edited.rub(), -1);
    EXPECT_TRUE(edited.getchanged());
    edited.setovertype(true);
    edited.insert('x');
    EXPECT_EQ(edited.del(2), 'd');
    EXPECT_EQ(edited.setbyt('D'), 'D');
    EXPECT_EQ(edited.insert(&tiny, 9), 1);
    EXPECT_EQ(pictureOf(edited), "x|~aDef");
    EXPECT_TRUE(tiny.atstart());
    EXPECT_EQ(tiny.insert(&edited, 1), -1);
    EXPECT_EQ(edited.forlook(), 0xB2);
    EXPECT_EQ(edited.forlook(4), 'f');
    EXPECT_EQ(edited.forlook(5), -1);
    EXPECT_EQ(edited.backlook(1), -1);
    EXPECT_TRUE(edited.nearend(5) && !edited.nearend(4));
}

TEST(GapBuffer, KeepsWhatFitsInAnotherSize)
{
    buf small(4);
    small = textOf("ab|cdef");
    EXPECT_EQ(pictureOf(small), "ab|cd");
    {
        support::FailingAllocator const noMemory(0);
        EXPECT_EQ(small.resize_buf(3), -1);
    }
    EXPECT_EQ(pictureOf(small), "abcd|");
    EXPECT_EQ(small.resize_buf(3), 0);
    EXPECT_EQ(pictureOf(small), "abc|");
}

TEST(GapBuffer, CopiesToCStrings)
{
    text const source = textOf("a~|bc\nd\xFFz");
    char out[16];
    EXPECT_STREQ(strcpy(out, source), "abc\nd");
    EXPECT_STREQ(strncpy(out, source, 3), "a\262b");
    EXPECT_EQ(*source.linecopy(out), '\n');
    EXPECT_STREQ(out, "bc");
}

TEST(GapBuffer, ReadsAFileThatGivesAllOrNothing)
{
    auto const file = Qv::makePtr<MemoryFile>();
    EXPECT_EQ(textOf("ab|c").write(file), 1);
    EXPECT_TRUE(fputc('d', file));
    ASSERT_TRUE(file->positionAt(0));
    buf target(50);
    EXPECT_EQ(target.read(file, 1, 0), 1);
    EXPECT_EQ(target.read(file, 0, 0), 1);
    EXPECT_EQ(pictureOf(target), "|bcda");
    EXPECT_EQ(target.read(file, 0, 0), -1);
}

}  // namespace
