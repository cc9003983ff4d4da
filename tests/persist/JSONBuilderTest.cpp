#include "ruv/misc/persist/JSONBuilder.h"

#include "ruv/misc/files/TextFile.h"
#include "ruv/misc/persist/JSONParser.h"
#include "ruv/platform/base/TextEncoding.h"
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

/// What follows the NUL stays in the string, since only copies stop at it.
WispenString<char> withNulAt(unsigned index, char const* text)
{
    WispenString<char> held = text;
    held.setAt(index, '\0');
    return held;
}

/// Every kind of member, with odd numbers, escapes, wide and multi-byte text, empty and missing names, and, when asked
/// for, values that hold a NUL.
Builder varied(unsigned flags, bool withNuls)
{
    Builder builder(flags);
    builder.startChild(nullptr);
    builder.add("text", "tab\there \"quoted\" back\\slash\r\n/", true);
    builder.add("raw", "[1, 2]", false);
    builder.add("wide", L"caf\u00E9 \u5834\u9762 \U0001F3AC", true);
    builder.add("wide raw", L"\u00FF", false);
    if (withNuls) {
        builder.add("nul inside", withNulAt(2, "abxc\"d"), true);
        builder.add("nul raw", withNulAt(2, "abxcd"), false);
    }
    builder.add("", "empty name", true);
    builder.add(nullptr, static_cast<char const*>(nullptr), true);
    builder.startArray("ints");
    for (int value : {0, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        builder.add(nullptr, value);
    builder.endArray();
    builder.add("long", std::numeric_limits<long>::min());
    builder.add("long max", std::numeric_limits<long>::max());
    builder.add("unsigned", std::numeric_limits<unsigned>::max());
    builder.add(nullptr, 0L);
    builder.startChild("floats");
    for (float value : {0.0f, -0.0f, 1.5f, -2.25f, 1e-7f, -0.000004f, 0.000006f, 123456.789f, 29.97f, 1e20f,
                        std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), 0.999999f,
                        -99999.999999f, std::numeric_limits<float>::infinity()})
        builder.add("f", value);
    builder.endChild();
    builder.add("yes", true);
    builder.add("no", false);
    builder.startChild("");
    builder.endChild();
    builder.startArray(nullptr);
    builder.append('\0');
    builder.append(WispenString<char>());
    builder.endArray();
    builder.addArray("list", {L"a\"", L"", L"\u00E9"}, true);
    builder.addArray("bare", {L"1", L"x y"}, false);
    builder.endChild();
    return builder;
}

std::string nuls(std::size_t count)
{
    return std::string(count, '\0');
}

constexpr char const* kVariedStart =
    "{\"text\":\"tab\\\there \\\"quoted\\\" back\\\\slash\\\r\\\n/\",\"raw\":[1, 2],\"wide\":\"café 場面 🎬\",\"wide "
    "raw\":ÿ,";
constexpr char const* kVariedRest =
    "\"empty name\",\"\",\"ints\":[0,-1,7,-2147483648,2147483647],\"long\":-9223372036854775808,\"long "
    "max\":9223372036854775807,\"unsigned\":4294967295,\"\":0,\"floats\":{\"f\":0,\"f\":0,\"f\":1.5,\"f\":-2.25,\"f\":"
    "0,\"f\":0,\"f\":0.00001,\"f\":123456.78906,\"f\":29.97,\"f\":100000002004087734272,\"f\":"
    "340282346638528859811704183484516925440,\"f\":0,\"f\":1,\"f\":-100000,\"f\":null},\"yes\":true,\"no\":false,"
    "\"\":{},[],\"list\":[\"a\\\"\",\"\",\"é\"],\"bare\":[1,x y]}";

TEST(JSONBuilder, WritesExactlyTheStoredBytesOfAVariedDocument)
{
    std::string const compact = std::string(kVariedStart) + kVariedRest;
    for (unsigned const flags : {unsigned{Builder::kCompact}, unsigned{Builder::kLinePerPiece | Builder::kCompact}}) {
        SCOPED_TRACE(flags);
        EXPECT_EQ(varied(flags, false).getOutputUTF8().view(), compact);
        EXPECT_EQ(varied(flags, false).getOutput(), fromUTF8(compact));
    }
    std::string spaced = compact;
    for (std::size_t at = spaced.find("\":"); at != std::string::npos; at = spaced.find("\":", at + 4))
        spaced.replace(at, 2, "\" : ");
    EXPECT_EQ(varied(Builder::kDefault, false).getOutputUTF8().view(), spaced);
}

// A NUL ends the text for everything that copies it: the rest of the line, or of the joined text as far as it had
// been copied before, reads as NULs.
TEST(JSONBuilder, KeepsTheStoredBytesOfValuesThatHoldANul)
{
    std::string const start = std::string(kVariedStart) + "\"nul inside\":\"ab";
    EXPECT_EQ(varied(Builder::kCompact, true).getOutputUTF8().view(), start + nuls(428));
    EXPECT_EQ(varied(Builder::kCompact, true).getOutput(), fromUTF8(start));

    // A bracket after the NUL opens no level, and the comma after it reads as a NUL too.
    Builder bracket(Builder::kLinePerPiece | Builder::kCompact);
    bracket.add("a", withNulAt(0, "x["), false);
    bracket.add("b", 1);
    EXPECT_EQ(printed(bracket, 2, 0), "\"a\":" + nuls(3) + "\n\"b\":1\n");

    Builder const lines = varied(Builder::kLinePerPiece | Builder::kCompact, true);
    EXPECT_EQ(lines.getOutputUTF8().view(), start + nuls(390) + "\"list\":[\"a\\\"\",\"\",\"é\"],\"bare\":[1,x y]}");
    EXPECT_EQ(lines.getOutput(), fromUTF8(start + "\"nul raw\":ab" + kVariedRest));
    EXPECT_EQ(printed(lines, 2, 1),
              " {\n   \"text\":\"tab\\\there \\\"quoted\\\" back\\\\slash\\\r\\\n/\",\n \"raw\":[1, 2],\n "
              "\"wide\":\"café 場面 🎬\",\n \"wide raw\":ÿ,\n \"nul inside\":\"ab" +
                  nuls(7) + "\n \"nul raw\":ab" + nuls(4) +
                  "\n \"empty name\",\n \"\",\n \"ints\":[\n   0,\n   -1,\n   7,\n   -2147483648,\n   2147483647\n "
                  "],\n \"long\":-9223372036854775808,\n \"long max\":9223372036854775807,\n "
                  "\"unsigned\":4294967295,\n \"\":0,\n \"floats\":{\n   \"f\":0,\n   \"f\":0,\n   \"f\":1.5,\n   "
                  "\"f\":-2.25,\n   \"f\":0,\n   \"f\":0,\n   \"f\":0.00001,\n   \"f\":123456.78906,\n   "
                  "\"f\":29.97,\n   \"f\":100000002004087734272,\n   \"f\":340282346638528859811704183484516925440,\n "
                  "  \"f\":0,\n   \"f\":1,\n   \"f\":-100000,\n   \"f\":null\n },\n \"yes\":true,\n \"no\":false,\n "
                  "\"\":{\n },\n [\n   \n   \n ],\n \"list\":[\n   \"a\\\"\",\n   \"\",\n   \"é\"\n ],\n "
                  "\"bare\":[\n   1,\n   x y\n ]\n}\n");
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
