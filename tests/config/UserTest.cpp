#include "ruv/misc/config/User.h"

#include "ruv/misc/persist/JSONParser.h"
#include "tests/support/Test.h"

namespace {

WispenString<char> jsonOf(User const& user)
{
    JSON::Builder builder(JSON::Builder::kCompact);
    builder.startChild(nullptr);
    user.write(builder);
    builder.endChild();
    return builder.getOutputUTF8();
}

TEST(User, WritesWhatItReadAndAColourOnlyWhenItHasOne)
{
    User user;
    for (char const* json :
         {R"({"name":"Zoë","id":"7","email":"z@x","colour":4278190335})", R"({"name":"","id":"8","email":""})"}) {
        EXPECT_TRUE(user.read(JSON::parse(json)));
        EXPECT_EQ(jsonOf(user), json);
    }
}

TEST(User, IsValidOnlyWithAnId)
{
    User user;
    EXPECT_FALSE(user.read(JSON::parse(R"({"name":"Al"})")));
    user.id = "7";
    EXPECT_FALSE(user.read(nullptr));
    EXPECT_EQ(user.id, "");
    EXPECT_EQ(user.name, L"Al");
}

TEST(User, KeepsTheLow32BitsOfAColoursWholePart)
{
    std::pair<double, unsigned> const cases[] = {
        {7.9, 7}, {-1.9, 0xFFFF'FFFF}, {0x1p32 + 5, 5}, {1e300, 0}, {std::numeric_limits<double>::infinity(), 0}};
    for (auto const& [number, colour] : cases) {
        auto const element = Qv::makePtr<JSON::Element>();
        element->addAttrib("Colour", number);
        User user;
        user.read(element);
        EXPECT_EQ(user.colour, colour) << number;
    }
}

TEST(User, DerivesDisplayNames)
{
    struct Case {
        wchar_t const *name, *email, *full, *initials;
    };
    Case const cases[] = {
        {L"red green blue", L"x@y", L"red green blue", L"RB"},
        {L"one two ", L"", L"one two ", L"O"},
        {L"", L"first.mcLast@a.b@c", L"First McLast", L"F"},
        {L"", L"é..b c", L"É  B C", L"ÉC"},
        {L"", L"@host", L"", L"@"},
        {L"", L"", L"", L""},
    };
    for (Case const& c : cases) {
        User user;
        user.name = c.name;
        user.email = c.email;
        EXPECT_EQ(user.getDisplayName(), c.full);
        EXPECT_EQ(user.getShortDisplayName(), c.initials);
    }
}

}  // namespace
