#include "ruv/misc/config/data_field.h"

#include "ruv/misc/config/EscapedStrings.h"
#include "ruv/platform/os/NativePath.h"
#include "tests/support/FailingAllocator.h"
#include "tests/support/Sandbox.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <fstream>
#include <limits>

namespace {

constexpr int kLargestLength = std::numeric_limits<int>::max();

std::ifstream inputOf(std::string_view text)
{
    return std::ifstream(toNativePath(support::writeFile(support::scratchPath(L"fields"), text)));
}

TEST(EscapedStrings, EscapeWhatIsNotPrintableAndReadItBack)
{
    EXPECT_EQ(sputestring("\t\\a ~\n\x7F\x80\xE9"), R"(\011\\a ~\012\177\600\751)");
    EXPECT_EQ(sputestring(nullptr), "");

    WispenString<char> everyByte;
    for (int byte = 1; byte <= 255; ++byte)
        everyByte += static_cast<char>(byte);
    EXPECT_EQ(sgetestring(sputestring(everyByte.c_str()).c_str(), 255, true), everyByte);
}

TEST(EscapedStrings, TextsAndStreamsDecodeAlike)
{
    struct Case {
        char const* source;
        int length;
        std::string_view expected;
    };
    Case const cases[] = {
        {"abc", 5, "abc00"},
        {"hello", 3, "hel"},
        {"", 2, "00"},
        {"abc", 0, ""},
        {"abc", -1, ""},
        {R"(\351\751)", 2, "\xE9\xE9"},
        {R"(\0:9)", 1, "Y"},
        {R"(a\000b)", 3, {"a\0b", 3}},
        {"a\\", 3, "a00"},
        {"a\\1", 3, "a00"},
        {"a\\10", 3, "a00"},
        {"abc", kLargestLength, "abc"},
        {"", kLargestLength, ""},
    };
    for (auto const& [source, length, expected] : cases) {
        SCOPED_TRACE(source);
        EXPECT_EQ(sgetestring(source, length, true).view(), expected);
        for (std::string const ending : {"", "\nnext line"}) {
            auto stream = inputOf(source + ending);
            EXPECT_EQ(getestring(&stream, length).view(), expected);
        }
    }
    EXPECT_EQ(sgetestring(R"(\101)", 5, false), R"(\1010)");
    EXPECT_EQ(sgetestring(nullptr, 1, true), "0");
}

TEST(EscapedStrings, PadByAtMostOneMebibyte)
{
    constexpr unsigned kMebibyte = 1 << 20;
    EXPECT_EQ(sgetestring("ab", kMebibyte + 2, true).size(), kMebibyte + 2);
    EXPECT_EQ(sgetestring("ab", kMebibyte + 3, true), "ab");
}

TEST(EscapedStrings, AStreamIsReadOneCharacterPastTheText)
{
    auto stream = inputOf("abcde\nf\ng");
    EXPECT_EQ(getestring(&stream, 2), "ab");
    EXPECT_EQ(getestring(&stream, 2), "de");
    EXPECT_EQ(getestring(&stream, 2), "f0");
    EXPECT_EQ(stream.get(), 'g');
}

TEST(DataField, TheOneLineFormIsEscapedOnlyWhenItMustBe)
{
    std::pair<char const*, char const*> const cases[] = {
        {"", "0 0 0 "},
        {" a\t\\\xE9", "5 0 0  a\t\\\xE9"},
        {"a b  ", R"(5 0 1 a b \040)"},
        {"a\t", R"(2 0 1 a\011)"},
        {"\\\nb", R"(3 0 1 \\\012b)"},
        {"a\rb", R"(3 0 1 a\015b)"},
    };
    for (auto const& [text, form] : cases) {
        EXPECT_EQ(strp_field(text).getPersistableString(), form);
        strp_field field("old");
        EXPECT_EQ(field.read(form), 1);
        EXPECT_EQ(field.text(), text);
    }
}

TEST(DataField, ADamagedOneLineFormIsCutPaddedOrEmpty)
{
    std::pair<char const*, char const*> const cases[] = {
        {"3 0 0 hello", "hel"},      {"3 0 0 ", "000"},     {"3 0 0", ""}, {"-3 0 0 abc", ""},        {"a b c d", ""},
        {R"(2 9 -1 \101)", R"(\1)"}, {"3  0 0 abc", "0 a"}, {nullptr, ""}, {"2147483647 0 0 a", "a"},
    };
    for (auto const& [form, expected] : cases) {
        strp_field field("old");
        field.read(form);
        EXPECT_EQ(field.text(), expected);
    }
}

TEST(DataField, FieldsFollowEachOtherInATextStream)
{
    auto const path = support::scratchPath(L"written");
    std::ofstream output(toNativePath(path));
    strp_field("two\nlines").write(&output);
    strp_field().write(&output);
    tc_field(1.0 / 3).write(&output);
    std::string const written = support::readFile(path);
    EXPECT_EQ(written, "9 0\ntwo\\012lines\n0 0\n0.33333333\n");

    auto input = inputOf(written + "no number" + std::string(300, '.') + "\n2.5");
    strp_field text;
    text.read(&input);
    EXPECT_EQ(text.text(), "two\nlines");
    text.read(&input);
    EXPECT_EQ(text.text(), "");

    tc_field number;
    for (double const expected : {0.33333333, 0.33333333, 2.5, 2.5}) {
        EXPECT_EQ(number.read(&input), 1);
        EXPECT_EQ(number.value(), expected);
    }
}

TEST(DataField, AFieldReadsNoMoreOfALongLineThanItScans)
{
    if (!support::FailingAllocator::kSeesGlobalNew)
        GTEST_SKIP() << "the sanitizer's own allocator serves the standard strings";
    auto const requestsToRead = [](std::size_t lineLength) {
        auto input = inputOf(std::string(lineLength, '7') + "\n2.5\n");
        tc_field number;
        support::FailingAllocator const allocator;
        number.read(&input);
        number.read(&input);
        EXPECT_EQ(number.value(), 2.5);
        return allocator.requests();
    };
    EXPECT_EQ(requestsToRead(3 << 20), requestsToRead(300));
}

TEST(DataField, FieldsPackAndNoticeAStreamThatIsCutShort)
{
    std::string const whole = support::packedBy([](PStream& stream) {
        tc_field(1.5).pack(stream);
        strp_field("hi").pack(stream);
    });
    EXPECT_EQ(whole, support::bytes("00 00 00 00 00 00 F8 3F 'hi' 00"));

    for (std::size_t kept = 0; kept <= whole.size(); ++kept) {
        SCOPED_TRACE(kept);
        auto stream = support::streamOver(whole.substr(0, kept));
        tc_field number(9);
        strp_field text("old");
        number.unpack(stream, 0);
        EXPECT_EQ(stream.failed(), kept < sizeof(double));
        EXPECT_EQ(number.value(), stream.failed() ? 0 : 1.5);
        text.unpack(stream, 0);
        EXPECT_EQ(stream.failed(), kept < whole.size());
        EXPECT_EQ(text.text(), stream.failed() ? "" : "hi");
    }
}

}  // namespace
