#include "ruv/misc/core/ByteStream.h"

#include "tests/support/Test.h"

#include <memory>
#include <vector>

namespace {

using namespace std::string_view_literals;
using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

enum class eMedium { memory, file };

/// Memory and files must read and write alike.
class ByteStreamOn : public testing::TestWithParam<eMedium> {
protected:
    ByteStream& streamOf(std::string_view bytes)
    {
        stream_.reset();
        file_.reset(GetParam() == eMedium::file ? std::tmpfile() : nullptr);
        stream_ = std::make_unique<ByteStream>(file_.get());
        stream_->write(bytes.data(), bytes.size());
        stream_->position(0);
        return *stream_;
    }

    static std::string restOf(ByteStream& stream)
    {
        std::string rest;
        while (char const character = stream.getChar())
            rest += character;
        return rest;
    }

private:
    File file_{nullptr, &std::fclose};
    std::unique_ptr<ByteStream> stream_;
};

INSTANTIATE_TEST_SUITE_P(, ByteStreamOn, testing::Values(eMedium::memory, eMedium::file),
                         [](auto const& test) { return test.param == eMedium::file ? "File" : "Memory"; });

TEST_P(ByteStreamOn, DropsCommentsOutsideQuotes)
{
    for (auto const& [text, kept] : {std::pair{"a/*x*/b//c\nd", "abd"},
                                     {R"("/*"/*"*/x)", R"("/*"x)"},
                                     {"/x/", "/x/"},
                                     {"a/***/b", "ab"},
                                     {"a/*/b", "a"},
                                     {"a//b", "a"},
                                     {"/\xFF", "/\xFF"},
                                     {R"(/"//")", R"(/"//")"}}) {
        SCOPED_TRACE(text);
        ByteStream& stream = streamOf(text);
        stream.skipComments = true;
        EXPECT_EQ(restOf(stream), kept);
        EXPECT_TRUE(stream.atEnd());
        EXPECT_FALSE(stream.inQuotes());
        EXPECT_EQ(restOf(streamOf(text)), text);
    }
}

TEST_P(ByteStreamOn, SplitsWords)
{
    using Words = std::vector<std::string>;
    for (auto const& [text, expected] : {std::pair{"ab, cd", Words{"ab", "cd"}},
                                         {",ab, ", {"", "ab"}},
                                         {R"(a\,b,c\\ d)", {"a,b", "c d"}},
                                         {R"(a "b//c" d//e)", {"a", R"("b//c")", "d"}},
                                         {"a \xFF b", {"a", "\xFF", "b"}},
                                         {"a /*b*/ /c /", {"a", "/c", "/"}}}) {
        ByteStream& stream = streamOf(text);
        stream.separators = " ,";
        stream.escapeCharacter = '\\';
        stream.skipComments = true;
        Words words;
        for (GrowString word; !stream.atEnd();) {
            stream >> word;
            words.emplace_back(word.view());
        }
        EXPECT_EQ(words, expected) << text;
    }
}

TEST_P(ByteStreamOn, WrapsByTheCountOfBytes)
{
    for (auto const& [escape, wrapped] : {std::pair{'\0', "abcd\ne\ngh\nij"}, {'\\', "abcd\\\ne\ngh\\\nij"}}) {
        ByteStream& stream = streamOf("");
        stream.lineLength = 4;
        stream.escapeCharacter = escape;
        stream << "abcde\nghij";
        stream.position(0);
        EXPECT_EQ(restOf(stream), wrapped);
    }
}

TEST_P(ByteStreamOn, ReadsNumbersLowestByteFirst)
{
    unsigned short small = 0;
    unsigned medium = 0;
    unsigned long large = 0;
    streamOf("\x34\x92\x78\x00\x34\xFF\x81\2\3\4\5\6\7\x88"sv) >> small >> medium >> large;
    EXPECT_EQ(std::tuple(small, medium, large), std::tuple(0x9234, 0xFF34'0078u, 0x8807'0605'0403'0281ul));

    ByteStream& stream = streamOf("");
    stream << -1.5 << 0.1;
    stream.position(0);
    double number = 0;
    stream >> large >> number;
    EXPECT_EQ(large, 0xBFF8'0000'0000'0000ul);
    EXPECT_EQ(number, 0.1);
}

TEST_P(ByteStreamOn, AppendsLinesAndTakesNothingBackAtTheEnd)
{
    ByteStream& stream = streamOf("ab\ncd");
    GrowString line = ">";
    stream.getLine(line);
    stream.unget('-');
    stream.getLine(line);
    EXPECT_EQ(line.view(), ">ab-cd");

    stream.unget('x');
    EXPECT_EQ(stream.getChar(), 0);
    stream.position(3);
    EXPECT_FALSE(stream.atEnd());
    EXPECT_EQ(restOf(stream), "cd");
}

TEST(ByteStream, TakesOverItsTextAndKeepsTheQuoteStateUntilInit)
{
    GrowString text = "\"b";
    ByteStream stream(text);
    EXPECT_TRUE(text.empty());
    stream.unget('x');
    stream.position(5);
    stream << 'c';
    EXPECT_EQ(stream.text().view(), "\"b   c");

    stream.position(0);
    stream.getChar();
    stream.reset();
    EXPECT_TRUE(stream.text().empty());
    EXPECT_TRUE(stream.inQuotes());
    stream.init();
    EXPECT_FALSE(stream.inQuotes());
}

TEST(ByteStream, AFailedSeekIsTheEnd)
{
    File const pipe(popen("true", "r"), &pclose);
    ASSERT_TRUE(pipe);
    ByteStream stream(pipe.get());
    stream.position(1);
    EXPECT_TRUE(stream.atEnd());
}

TEST(ByteStream, ReportsAFullDisk)
{
    File const full(std::fopen("/dev/full", "w"), &std::fclose);
    ASSERT_TRUE(full);
    ByteStream stream(full.get());
    EXPECT_TRUE(stream.flush());
    stream << "lost";
    EXPECT_FALSE(stream.flush());
}

}  // namespace
