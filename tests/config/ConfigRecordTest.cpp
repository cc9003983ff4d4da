#include "ruv/misc/config/configb.h"

#include "ruv/misc/config/data_field.h"
#include "ruv/misc/files/TextFile.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/misc/persist/IdStamp.h"
#include "ruv/misc/persist/JSONParser.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/NativePath.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <fstream>

namespace {

using Text = WispenString<char>;

struct CountingOwner final : Dirtiable {
    void setDirty(bool dirty) override { calls += dirty ? 1 : 100; }

    int calls = 0;
};

/// "key|type|value;" for each entry, made without the writers under test.
std::string contents(configb const& record)
{
    std::string all;
    for (auto const& [key, entry] : record)
        all += (key + "|" + entry.type + "|" + entry.value + ";").view();
    return all;
}

configb holding(char const* value)
{
    configb record;
    record.set("k", value);
    return record;
}

configb sample()
{
    configb record;
    record.set("title", "Reel  two");
    record.set("Level", 7);
    record.set("blank", ConfigEntryT{" ", " \t"});
    record.set("later", ConfigEntryT{"x", ""});
    return record;
}

WispenString<wchar_t> fileOf(std::string_view text)
{
    return support::writeFile(support::scratchPath(L"record.dat"), text);
}

TEST(ConfigRecord, StoresEachTypeUnderItsTagAndReadsItBack)
{
    Cookie const cookie(CookieType::video, 36, 3, 1);
    IdStamp const stamp(1, 2, 3);
    configb record;
    record.set("a", -5);
    record.set("b", 4'000'000'000u);
    record.set("c", 0.5);
    record.set("d", true);
    record.set("e", cookie);
    record.set("f", stamp);
    record.set("g", strp_field("hello"));
    record.set("h", "text");
    record.set("i", static_cast<char const*>(nullptr));
    EXPECT_EQ(contents(record), "a|int|-5;b|int|4000000000;c|double|0.50000000;d|bool|true;e|cookie|" +
                                    std::string(cookie.asString(false).view()) +
                                    ";f|IdStamp|00000001000000023;g|textdata|5 0 0 hello;h||text;i||;");

    auto const read = [&](char const* key, auto value) {
        EXPECT_EQ(record.in(key, value), configb::kFound) << key;
        return value;
    };
    EXPECT_EQ(read("A", 0), -5);
    EXPECT_EQ(read("b", 0u), 4'000'000'000u);
    EXPECT_EQ(read("c", 0.0), 0.5);
    EXPECT_TRUE(read("d", false));
    EXPECT_TRUE(read("e", Cookie()) == Cookie(CookieType::video, 36, 0, 1));
    EXPECT_TRUE(read("f", IdStamp::null()) == stamp);
    EXPECT_EQ(read("g", strp_field()).text(), "hello");
    EXPECT_EQ(read("h", Text()), "text");
    EXPECT_TRUE(read("a", ConfigEntryT()) == (ConfigEntryT{"int", "-5"}));
}

TEST(ConfigRecord, TellsItsOwnerOfRealChangesOnly)
{
    CountingOwner owner;
    configb record(&owner);
    EXPECT_EQ(record.set("level", 1), 1);
    EXPECT_EQ(record.set("LEVEL", 1), 0);
    EXPECT_EQ(record.set("level", "under another tag"), 0);
    EXPECT_EQ(record.set("level", ConfigEntryT{"INT", "2"}), 0);
    EXPECT_EQ(record.remove("absent"), configb::kNotFound);
    EXPECT_EQ(owner.calls, 1);

    record.set_dirty(false);
    EXPECT_EQ(record.set("Level", 2), 1);
    EXPECT_EQ(contents(record), "level|int|2;");
    EXPECT_TRUE(record.get_dirty());

    record.init();
    EXPECT_FALSE(record.get_dirty());
    EXPECT_EQ(record.remove("LEVEL"), configb::kFound);
    EXPECT_TRUE(record.get_dirty() && record.isEmpty());
    EXPECT_EQ(owner.calls, 3);
}

TEST(ConfigRecord, CopiesItsContentsButNotItsOwnerOrDirtyFlag)
{
    CountingOwner owner;
    configb record(&owner);
    record.set("a", 1);
    record.set_end_str("end");
    record.set_config_name("name");

    configb copy(record);
    configb assigned = sample();
    assigned.init();
    assigned = record;
    for (configb* other : {&copy, &assigned}) {
        EXPECT_EQ(other->asString(), "{\n  a:int 1\nend");
        EXPECT_EQ(other->configName(), "name");
        EXPECT_FALSE(other->get_dirty());
        other->set("b", 2);
    }
    EXPECT_EQ(owner.calls, 1);
}

TEST(ConfigRecord, StoresAndRemovesTheEmptyKeyButNeverFindsIt)
{
    configb record;
    Text value = "kept";
    EXPECT_EQ(record.set("", "x"), 1);
    EXPECT_EQ(record.in("", value), configb::kNotFound);
    EXPECT_EQ(record.in("absent", value), configb::kNotFound);
    EXPECT_EQ(value, "kept");
    EXPECT_EQ(record.remove(""), configb::kFound);
}

TEST(ConfigRecord, ReadsLooseValuesByTheRulesOfTheWantedType)
{
    constexpr int kUntouched = 99;
    std::pair<char const*, int> const cases[] = {{"12abc", 12},     {"-5", -5},         {"010", 10},
                                                 {"4294967298", 2}, {"true", 1},        {"false", 0},
                                                 {"", kUntouched},  {"+3", kUntouched}, {"True", kUntouched}};
    for (auto const& [text, expected] : cases) {
        SCOPED_TRACE(text);
        int value = kUntouched;
        EXPECT_EQ(holding(text).in("k", value), expected == kUntouched ? configb::kNotFound : configb::kFound);
        EXPECT_EQ(value, expected);
    }

    bool flag = true;
    double number = 1;
    EXPECT_EQ(holding("yes").in("k", flag), configb::kFound);
    EXPECT_EQ(holding("yes").in("k", number), configb::kFound);
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 0);
}

TEST(ConfigRecord, FillsBuffersWithinTheirLength)
{
    char buffer[] = "#######";
    EXPECT_EQ(holding("abcdef").in("k", buffer, 4), configb::kFound);
    EXPECT_EQ(std::string(buffer, 7), std::string("abcd\0##", 7));
    EXPECT_EQ(holding("abcdef").in("k", buffer), configb::kFound);
    EXPECT_STREQ(buffer, "abcdef");
    EXPECT_EQ(holding(" \t").in("k", buffer, 4), configb::kNotFound);
    EXPECT_STREQ(buffer, "");
}

TEST(ConfigRecord, SplitsALineIntoKeyTagAndValue)
{
    std::pair<char const*, char const*> const cases[] = {
        {"level:int 7", "level|int|7;"},
        {" \ttitle \t two  words \r", "title||two  words;"},
        {"start 10:30", "start||10:30;"},
        {"key: value", "key||value;"},
        {"a:b:c d", "a|b:c|d;"},
        {"alone  ", "alone||;"},
        {"tagged:int", "tagged|int|;"},
        {"\xC2\xA0k\x85 v\xA0", "\xC2\xA0k\x85||v\xA0;"},
        {"}x #1", "}x||#1;"},
        {"  # comment", ""},
        {" \t", ""},
    };
    for (auto const& [line, expected] : cases) {
        configb record;
        EXPECT_EQ(record.parseLine(line), 0) << line;
        EXPECT_EQ(contents(record), expected);
    }

    configb record;
    record.set_end_str("End");
    for (char const* line : {"END", "  end of it", "en:int 1", ":int 1"})
        EXPECT_EQ(record.parseLine(line), 1) << line;
    EXPECT_TRUE(record.isEmpty());
}

TEST(ConfigRecord, WritesTheTextFormThreeWays)
{
    EXPECT_EQ(configb().asString(), "{\n}");
    EXPECT_EQ(sample().asString(), "{\n  blank\n  later:x\n  Level:int 7\n  title Reel  two\n}");

    TextFile file;
    holding("v").writeTo(file, 2);
    EXPECT_EQ(file.asString(), "  {\n    k v\n  }");

    auto const path = fileOf(std::string(100, 'x'));
    EXPECT_TRUE(sample().dump(path));
    EXPECT_EQ(support::readFile(path), "{\nblank\nlater:x\nLevel:int 7\ntitle Reel  two\n}\n");

    std::ofstream stream(toNativePath(path));
    sample().dump(&stream, "L");
    EXPECT_EQ(support::readFile(path), "{\nlater:x\nLevel:int 7\n}\n");
}

TEST(ConfigRecord, DumpFailsWhenTheFileCannotBeOpenedOrWritten)
{
    EXPECT_FALSE(sample().dump(support::scratchPath(L"missing/record.dat")));
    EXPECT_FALSE(sample().dump(L"/dev/full"));
}

TEST(ConfigRecord, ReadsAFileFromItsSecondLineToALooseEndLine)
{
    auto const path = fileOf("lost 1\r\n# note\r\n\r\na 1\r\nA 2\r\nb:int 1\r\nb 2\r\n  }\r\nafter 1\r\n");
    configb record(path);
    EXPECT_EQ(contents(record), "a||2;b|int|1;");
    EXPECT_EQ(record.configName(), toUTF8(path));
    EXPECT_FALSE(record.get_dirty());

    EXPECT_EQ(record.readFromFile(support::scratchPath(L"missing")), 0);
    EXPECT_EQ(record.readFromFile(fileOf("c 3")), 0);
    EXPECT_EQ(record.readFromFile(fileOf("{\nd 4")), 1);
    EXPECT_EQ(contents(record), "a||2;b|int|1;d||4;");
}

TEST(ConfigRecord, ReadsAStringOnlyBetweenExactBraces)
{
    for (char const* text : {"", "\n", " {\na 1\n}", "{ \na 1\n}", "{\r\na 1\r\n}"}) {
        configb record;
        EXPECT_EQ(record.fromString(text), 0) << text;
        EXPECT_TRUE(record.isEmpty());
    }

    configb record;
    EXPECT_EQ(record.fromString("{"), 1);
    EXPECT_EQ(record.fromString("\n\n{\n\na 1\r\n  }\n:x\nb 2\n}\nafter 3"), 1);
    EXPECT_EQ(contents(record), "a||1;b||2;");
    EXPECT_TRUE(record.get_dirty());
}

TEST(ConfigRecord, ReadsRecordsThatFollowEachOther)
{
    TextFile const file(fileOf("{\na 1\n}\n{\nb 2"), true);
    configb first;
    configb second;
    unsigned line = 1;
    EXPECT_EQ(first.buildFrom(file, line), 0);
    EXPECT_EQ(line, 1u);

    line = 0;
    EXPECT_EQ(first.buildFrom(file, line), 1);
    EXPECT_EQ(line, 3u);
    EXPECT_EQ(second.buildFrom(file, line), 1);
    EXPECT_EQ(line, 6u);
    EXPECT_EQ(second.buildFrom(file, line), 0);
    EXPECT_EQ(contents(first) + "/" + contents(second), "a||1;/b||2;");
}

TEST(ConfigRecord, CarriesAnyTextThroughTheTextFormInAField)
{
    for (char const* text : {"", " ", "  both  ", "tab\t", "a\nstray 1", "a\r", "\n}\n", "back\\ ", "\\040", "\xE9"}) {
        SCOPED_TRACE(text);
        configb written;
        written.set("k", strp_field(text));
        configb record;
        record.fromString(written.asString());
        strp_field field("old");
        record.in("k", field);
        EXPECT_EQ(field.text(), text);
        EXPECT_EQ(record.size(), 1u);
    }
}

TEST(ConfigRecord, WritesJSONByTag)
{
    configb record;
    record.fromString(
        "{\na:int 12abc\nb:long abc\nc:double 2.5\nd:textdata 5 0 0 hello\ne:bool true\nf:INT 1\ng \"\n}");
    JSON::Builder builder(JSON::Builder::kCompact);
    builder.startChild(nullptr);
    record.write(builder);
    builder.endChild();

    configb readBack;
    EXPECT_TRUE(readBack.read(JSON::parse(builder.getOutputUTF8())));
    EXPECT_EQ(contents(readBack), "a|int|12;b|int|0;c|double|2.5;d|String|hello;e|String|true;f|String|1;g|String|\";");
}

TEST(ConfigRecord, AddsOnlyAbsentKeysFromJSON)
{
    CountingOwner owner;
    configb record(&owner);
    record.set("old", "kept");
    record.init();
    EXPECT_FALSE(record.read(nullptr));
    EXPECT_TRUE(record.read(JSON::parse(
        Text(R"({"OLD":1, "N":"late", "n":3.0, "big":1e30, "small":-1e999, "on":true, "child":{"x":1}})"))));
    EXPECT_EQ(contents(record), "big|int|2147483647;n|int|3;old||kept;on|bool|true;small|int|-2147483648;");
    EXPECT_FALSE(record.get_dirty());
    EXPECT_EQ(owner.calls, 1);
}

constexpr char kTwoEntries[] = "02 00 00 00 'a' 00 '7' 00 'int' 00 'b' 00 'x' 00 00";

TEST(ConfigRecord, PacksAndUnpacksTheStoredBytes)
{
    auto stream = support::streamOver(support::bytes("09") + support::bytes(kTwoEntries));
    configb const record(stream);
    EXPECT_FALSE(stream.failed());
    EXPECT_EQ(contents(record), "a|int|7;b||x;");
    EXPECT_EQ(support::packedBy([&](PStream& out) { record.pack(out); }), support::bytes(kTwoEntries));

    configb used;
    used.set("A", "kept");
    used.set_end_str("end");
    auto again = support::streamOver(support::bytes(kTwoEntries));
    used.unpack(again, 0);
    EXPECT_EQ(used.asString(), "{\n  A kept\n  b x\n}");
    EXPECT_FALSE(used.get_dirty());
}

TEST(ConfigRecord, UnpackingStopsWhereTheDataEnds)
{
    constexpr std::size_t kEndOfFirstEntry = 12;
    std::string const whole = support::bytes(kTwoEntries);
    for (std::size_t kept = 0; kept < whole.size(); ++kept) {
        SCOPED_TRACE(kept);
        auto stream = support::streamOver(whole.substr(0, kept));
        configb record;
        record.unpack(stream, 0);
        EXPECT_TRUE(stream.failed());
        EXPECT_EQ(contents(record), kept < kEndOfFirstEntry ? "" : "a|int|7;");
    }

    auto endless = support::streamOver(support::bytes("00 FF FF FF FF 'a' 00 00 00"));
    EXPECT_EQ(contents(configb(endless)), "a||;");
    EXPECT_STREQ(endless.errorText.c_str(), "Unexpected EOF.");
}

}  // namespace
