/*
 * Checks a text file held as a list of lines: how its bytes are split on loading, deciphered,
 * edited, searched and written back. The helpers share one scratch path, "f": loadBytes writes it
 * and loads it into a new object, holding builds an object bound to it without reading it, and
 * savedBytes reads back what save left there. A load adds its lines to those already held, or adds
 * none when it fails.
 */
#include "ruv/misc/files/TextFile.h"

#include "ruv/platform/os/iShell.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <optional>

namespace {

using namespace std::string_literals;
using support::FileOperation;
using support::scratchFolder;
using support::scratchPath;
using Strings = std::vector<std::string>;

constexpr char kKey[] = "0123456789abcdef0123456789abcdef";

// printf 'x\ny\r\n\r\ncafé' | openssl enc -aes-256-cbc -a -K <kKey's bytes in hex> -iv 000102030405060708090a0b0c0d0e0f
constexpr char kEnciphered[] = ":SEA"
                               "AAECAwQFBgcICQoLDA0ODw=="
                               "VvVPYkx9I4DNoAdRc0LpGQ==";

Strings linesOf(TextFile const& file)
{
    Strings lines;
    for (WispenString<char> const& line : file)
        lines.emplace_back(line.view());
    return lines;
}

TextFile holding(Strings const& lines)
{
    TextFile file(scratchPath(L"f"), false);
    for (std::string const& line : lines)
        file.appendLine(line.c_str());
    return file;
}

std::optional<Strings> loadBytes(std::string const& bytes)
{
    support::writeFile(scratchPath(L"f"), bytes);
    TextFile file;
    if (file.load(scratchPath(L"f")))
        return linesOf(file);
    // A failed load must leave the new object without lines, which is checked here on behalf of
    // each caller.
    EXPECT_EQ(file.lineCount(), 0u);
    return std::nullopt;
}

std::string savedBytes()
{
    return support::readFile(scratchPath(L"f"));
}

TEST(TextFile, SplitsAtEveryKindOfLineEnd)
{
    // CR and LF together count as one end in either order, while two CRs are two ends, and a final
    // end starts no further line. In the last case the line after "z" has a zero byte inside, so
    // it takes all 6 remaining bytes, with zeros from that byte on.
    for (auto const& [bytes, lines] : std::initializer_list<std::pair<std::string, Strings>>{
             {"a\r\n\r\nb", {"a", "", "b"}},
             {"a\n\rb", {"a", "b"}},
             {"a\r\rb", {"a", "", "b"}},
             {"a\n", {"a"}},
             {"\n", {""}},
             {"\xEF\xBB\xBF"
              "a\nb",
              {"a", "b"}},
             {"\xEF\xBB\xBF", {}},
             {"\xEF\xBB", {"\xEF\xBB"}},
             {":SEA" + std::string(28, 'x'), {std::string(28, 'x')}},
             {"z\nab\0c\nd"s, {"z", "ab\0\0\0\0"s}},
         })
        EXPECT_EQ(loadBytes(bytes), lines);
}

TEST(TextFile, AppendsWhatItLoadsAndNothingWhenThatFails)
{
    support::writeFile(scratchPath(L"f"), "a");
    support::writeFile(scratchPath(L"empty"), "");
    support::writeFile(scratchPath(L"huge"), "12345");
    // The size is 2^32 + 5, so cut to 32 bits it would pass for the 5 bytes written at the start.
    std::filesystem::resize_file(scratchFolder() / "huge", (1ull << 32) + 5);

    // Passing true loads at once, so the load() that follows adds a second "a".
    TextFile file(WispenString<char>((scratchFolder() / "f").c_str()), true);
    EXPECT_TRUE(file.load());
    for (wchar_t const* name : {L"missing", L"empty", L"huge", L""})
        EXPECT_FALSE(file.load(scratchPath(name))) << name;
    EXPECT_FALSE(TextFile().load());

    support::FailingFiles files;
    files.failAll(FileOperation::read);
    EXPECT_FALSE(file.load(scratchPath(L"f")));
    EXPECT_EQ(linesOf(file), (Strings{"a", "a"}));
}

TEST(TextFile, AddsNoLineWhenMemoryRunsOutMidway)
{
    std::string thousandLines;
    for (int i = 0; i < 1000; ++i)
        thousandLines += "line\n";
    support::writeFile(scratchPath(L"f"), thousandLines);
    TextFile file(scratchPath(L"f"), false);
    file.appendLine("held");

    // The allocator's scope ends with the lambda, so that the checks below can allocate again.
    bool const loaded = [&] {
        support::FailingAllocator const memory(500);
        return file.load();
    }();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(linesOf(file), Strings{"held"});
}

TEST(TextFile, DeciphersWithTheSuppliedKeyOrElseTheSetting)
{
    Strings const plain{"x", "y", "", "café"};
    EXPECT_FALSE(loadBytes(kEnciphered));

    OS().shell().getSettings(iSettings::eType::global)->set(TextFile::kKeySetting, kKey, "");
    EXPECT_EQ(loadBytes(kEnciphered), plain);

    // The right key is still in the settings, so these failures show that a supplied key takes
    // precedence.
    for (char const* wrong : {"short", "ffffffffffffffffffffffffffffffff"}) {
        TextFile::setKey(wrong);
        EXPECT_FALSE(loadBytes(kEnciphered));
    }

    OS().shell().getSettings(iSettings::eType::global)->remove(TextFile::kKeySetting, "");
    TextFile::setKey(kKey);
    EXPECT_EQ(loadBytes(kEnciphered + "\n"s), plain);
    // The whole text has 52 characters and the last two are only padding, so the longest cut tried
    // is 49. A marked text of 32 bytes loads as plain text, as SplitsAtEveryKindOfLineEnd shows,
    // so the cuts start at 33.
    for (std::size_t kept = 33; kept < 50; ++kept)
        EXPECT_FALSE(loadBytes(std::string(kEnciphered, kept))) << kept;
}

TEST(TextFile, SavesLineEndsBetweenLinesOnly)
{
    TextFile file = holding({"a", "", "b"});
    ASSERT_TRUE(file.save());
    EXPECT_EQ(savedBytes(), "a\r\n\r\nb");
    ASSERT_TRUE(file.save({}, TextFile::eEOLStyle::lf));
    EXPECT_EQ(savedBytes(), "a\n\nb");
    ASSERT_TRUE(holding({}).save());
    EXPECT_EQ(savedBytes(), "");

    EXPECT_FALSE(file.save(scratchPath(L"missing/f")));
    EXPECT_FALSE(file.save()) << "The path given last is the file's own";
}

TEST(TextFile, SavesInFewWritesAndReportsEachThatFails)
{
    // 10,000 lines of 4 + 2 bytes, one of 40,000 + 2 and a final 4 make 100,006 bytes, which must
    // go out in four writes.
    Strings lines(10'000, "1234");
    lines.emplace_back(40'000, 'x');
    lines.emplace_back("last");
    TextFile file = holding(lines);

    support::FailingFiles files;
    ASSERT_TRUE(file.save());
    ASSERT_EQ(files.count(FileOperation::write), 4u);
    EXPECT_EQ(linesOf(TextFile(scratchPath(L"f"), true)), lines);
    for (unsigned n = 1; n <= 4; ++n) {
        files.failNth(n, FileOperation::write);
        EXPECT_FALSE(file.save()) << n;
    }
    files.failAll(FileOperation::close);
    EXPECT_FALSE(file.save());
}

TEST(TextFile, WritesIntoAnOpenFileOnce)
{
    auto const open = OS().files().openFile(scratchPath(L"f"), iFile::writeAccess, iFile::eOpenBehaviour::createEmpty,
                                            iFile::eShareMode::none, iFile::kNoFlags);
    ASSERT_TRUE(open->write("head ", 5));
    TextFile file(open, true);
    file.appendLine("a");
    EXPECT_TRUE(file.save());
    // After saving, the object has let go of the file without closing it, so the next save has
    // nowhere to write.
    EXPECT_EQ(open.useCount(), 1u);
    EXPECT_TRUE(open->isOpen());
    EXPECT_FALSE(file.save());
    EXPECT_EQ(savedBytes(), "head a");
}

TEST(TextFile, EditsLinesAndToleratesAnyIndex)
{
    Vector<WispenString<char>> more;
    more.add("c");
    TextFile file = holding({"a", "b"});
    file.appendLines(more);
    file.appendLines(std::vector<WispenString<wchar_t>>{L"é"});
    TextFile copy;
    copy.copyFrom(file);

    file.removeLine(0);
    file.changeLine(1, "C");
    // Three lines are left, so index 3 is just past the end: both calls do nothing, and reading it
    // gives an empty line.
    file.removeLine(3);
    file.changeLine(3, "lost");
    EXPECT_EQ(linesOf(file), (Strings{"b", "C", "é"}));
    EXPECT_EQ(file[3], "");
    EXPECT_EQ(linesOf(copy), (Strings{"a", "b", "c", "é"}));
    EXPECT_FALSE(copy.save()) << "The path isn't copied";
}

TEST(TextFile, SearchesAndJoinsItsLines)
{
    TextFile const file = holding({"", "abc", "", "cb", ""});
    EXPECT_EQ(file.find("b", 0), 1u);
    // An empty line matches nothing, not even an empty text, so the first match from 2 on is "cb"
    // at 3.
    EXPECT_EQ(file.find("", 2), 3u);
    EXPECT_EQ(file.find("ab", 2), TextFile::npos);
    EXPECT_EQ(file.find("", 99), TextFile::npos);
    EXPECT_EQ(file.getSize(), 5u);
    // A line feed goes in only once there is text before it, so the leading empty line leaves no
    // trace while the later ones do.
    EXPECT_EQ(file.asString().view(), "abc\n\ncb\n");
    EXPECT_TRUE(holding({"", ""}).asString().empty());
}

}  // namespace
