#include "ruv/misc/persist/JSONBuilder.h"

#include "ruv/misc/files/TextFile.h"
#include "ruv/misc/persist/JSONParser.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <limits>
#include <string>

namespace {

using JSON::Builder;

constexpr char const* kSpacedSample = R"({"name" : "a\"b","size" : 3,"path" : ["x","y"],"colour" : {"red" : true}})";
constexpr char const* kCompactSample = R"({"name":"a\"b","size":3,"path":["x","y"],"colour":{"red":true}})";

Builder sample(unsigned flags)
{
    Builder builder(flags);
    builder.startChild(nullptr);
    builder.add("name", "a\"b", true);
    builder.add("size", 3);
    builder.addArray("path", {L"x", L"y"}, true);
    builder.startChild("colour");
    builder.add("red", true);
    builder.endChild();
    builder.endChild();
    return builder;
}

std::string printed(Builder const& builder, unsigned char step, unsigned char indent)
{
    TextFile file;
    builder.printTo(file, step, indent);
    std::string text;
    for (unsigned line = 0; line < file.lineCount(); ++line)
        text.append(file[line].view()).append("\n");
    return text;
}

TEST(JSONBuilder, OnlyTheCompactFlagChangesTheJoinedText)
{
    for (unsigned const lines : {Builder::kDefault, Builder::kLinePerPiece}) {
        SCOPED_TRACE(lines);
        EXPECT_EQ(sample(lines).getOutputUTF8(), kSpacedSample);
        EXPECT_EQ(sample(lines | Builder::kCompact).getOutputUTF8(), kCompactSample);

        Builder cleared = sample(lines);
        cleared.clear();
        cleared.add(nullptr, L"\u00E9\U0001F3AC", true);
        EXPECT_EQ(cleared.getOutput(), L"\"\u00E9\U0001F3AC\"");
    }
}

TEST(JSONBuilder, PrintsLinesIndentedByTheirDepth)
{
    EXPECT_EQ(printed(sample(Builder::kLinePerPiece), 2, 1), R"( {
   "name" : "a\"b",
   "size" : 3,
   "path" : [
     "x",
     "y"
   ],
   "colour" : {
     "red" : true
   }
 }
)");
    EXPECT_EQ(printed(sample(Builder::kDefault), 3, 1), std::string(kSpacedSample) + "\n");
}

TEST(JSONBuilder, EachKindOfMemberTreatsAMissingNameInItsOwnWay)
{
    Builder builder(Builder::kCompact);
    builder.add(nullptr, 1);
    builder.add("", false);
    builder.add("", static_cast<char const*>(nullptr), true);
    builder.add(nullptr, -5'000'000'000L);
    builder.add("", 4'000'000'000u);
    builder.add(nullptr, 0.123456f);
    builder.startChild("");
    builder.startArray(nullptr);
    EXPECT_EQ(builder.getOutputUTF8(), R"(1,false,"","":-5000000000,"":4000000000,"":0.12346,"":{[)");
}

TEST(JSONBuilder, WritesNullForWhatIsNoNumber)
{
    Builder builder(Builder::kCompact);
    builder.add("a", std::numeric_limits<float>::quiet_NaN());
    builder.add("b", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(builder.getOutputUTF8(), R"("a":null,"b":null)");
}

TEST(JSONBuilder, EscapesWithTheRawCharacterAndLeavesRawValuesAlone)
{
    EXPECT_EQ(Builder::makePrintable("\"\\\t\n\r\b/"), "\\\"\\\\\\\t\\\n\\\r\b/");
    WispenString<char> const plain = "plain";
    EXPECT_EQ(Builder::makePrintable(plain).data(), plain.data());

    Builder builder;
    builder.add("raw", "\"[", false);
    builder.add(nullptr, 1);
    EXPECT_EQ(builder.getOutputUTF8(), R"("raw" : "[1)");
}

TEST(JSONBuilder, NoNameOrValueCanBreakOutOfItsQuotes)
{
    char const* const hostile = "a\":1,\"b\\\t\r\n";
    Builder builder;
    builder.startChild(nullptr);
    builder.add(hostile, hostile, true);
    builder.add(hostile, 2L);
    builder.addArray(hostile, {}, true);
    builder.endChild();

    auto const root = JSON::parse(builder.getOutput());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getString(hostile), hostile);
    EXPECT_EQ(root->getNum(hostile, 0), 2);
    EXPECT_EQ(root->getNumNumericAttribs(), 1);
    EXPECT_TRUE(root->getChild(hostile));
}

TEST(JSONBuilder, ReplacesAFileAndReportsFailure)
{
    Builder const builder = sample(Builder::kLinePerPiece);
    support::writeFile(support::scratchPath(L"a.json"), std::string(500, 'x'));
    EXPECT_TRUE(builder.writeTo(support::scratchPath(L"a.json")));
    EXPECT_EQ(support::readFile(support::scratchPath(L"a.json")), kSpacedSample);

    EXPECT_FALSE(builder.writeTo(support::scratchPath(L"missing/a.json")));
    EXPECT_FALSE(builder.writeTo(L"/dev/full"));

    support::FailingFiles files;
    files.failAll(support::FileOperation::close);
    EXPECT_FALSE(builder.writeTo(support::scratchPath(L"a.json")));
}

}  // namespace
