#include "ruv/misc/persist/JSONParser.h"

#include "ruv/misc/core/ByteBufferImpl.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_view_literals;

/// Such as "(s='x' n=1 b=true child=())", or "null".
std::string outline(Qv::Ptr<JSON::Element> const& element)
{
    if (!element)
        return "null";
    std::ostringstream out;
    auto const member = [&out](WispenString<char> const& name) -> std::ostream& {
        return out << (out.view().empty() ? "" : " ") << name.view() << (name.empty() ? "" : "=");
    };
    for (unsigned short i = 0; i < element->getNumStringAttribs(); ++i)
        member(element->getStringAttribName(i)) << "'" << element->getString(i).view() << "'";
    for (unsigned short i = 0; i < element->getNumNumericAttribs(); ++i)
        member(element->getNumericAttribName(i)) << element->getNum(i);
    for (unsigned short i = 0; i < element->getNumBoolAttribs(); ++i)
        member(element->getBoolAttribName(i)) << std::boolalpha << element->getBool(i);
    for (unsigned short i = 0; i < element->getNumChildren(); ++i)
        member(element->getChildName(i)) << outline(element->getChild(i));
    return "(" + out.str() + ")";
}

/// From a block of exactly the text's size, so that reading past the end is noticed.
JSON::Parser parserOf(std::string_view text)
{
    std::vector<char> const block(text.begin(), text.end());
    return {block.data(), static_cast<unsigned>(block.size())};
}

struct Case {
    std::string_view text;
    std::string_view outline;
};

enum class eVerdict { sound, faulty };

void expectOutlines(eVerdict verdict, std::initializer_list<Case> cases)
{
    for (Case const& each : cases) {
        SCOPED_TRACE(each.text);
        JSON::Parser const parser = parserOf(each.text);
        EXPECT_EQ(outline(parser.result()), each.outline);
        EXPECT_EQ(parser.failed(), verdict == eVerdict::faulty);
    }
}

TEST(JSONParser, ReadsWellFormedDocuments)
{
    expectOutlines(eVerdict::sound,
                   {
                       {R"({"a":1,"b":"x","c":true,"d":null,"e":false})", "(b='x' d='' a=1 c=true e=false)"},
                       {" \t\r\n     { }\n   ", "()"},
                       {R"([{"a":1},{"a":2,"a":3}])", "((a=1) (a=2 a=3))"},
                       {R"({"s":"1","l":["x",2,["y"],"z"],"t":"2"})", "(s='1' t='2' l=('x' 'z' 2 ('y')))"},
                       {R"([null,"a",null,"",1])", "('' 'a' '' '' 1)"},
                       {R"({"a":"","b":"null","c":"Null"})", "(a='' b='' c='Null')"},
                       {R"({"":1})", "(null=1)"},
                       {R"("text")", "('text')"},
                       {"42", "(42)"},
                       {"true", "null"},
                       {"", "null"},
                   });
}

TEST(JSONParser, ReadsNumbersAsStrtodDoes)
{
    expectOutlines(eVerdict::sound, {
                                        {"[1E5,1e+5,1E+2,25e-1,-.5,5.,-0,007]", "(100000 100000 100 2.5 -0.5 5 -0 7)"},
                                        {"[1e999,-1e999,1e-999,5e-324]", "(inf -inf 0 4.94066e-324)"},
                                        {"[e,-,.,--1,1-2,1.2.3,1e]", "(0 0 0 0 1 1.2 1)"},
                                    });
    expectOutlines(eVerdict::faulty, {{"[+1]", "null"},
                                      {"[1+2]", "null"},
                                      {"[1e++2]", "null"},
                                      {"[0x10]", "null"},
                                      {"0x10", "(16)"},
                                      {"-inf", "(-inf)"}});
    EXPECT_EQ(parserOf("0.1234567890123456789").result()->getNum(nullptr, 0), 0.1234567890123456789);
}

TEST(JSONParser, DecodesEscapes)
{
    expectOutlines(eVerdict::sound,
                   {
                       {R"("\b\f\n\r\t\"\\\/\q")", "('\b\f\n\r\t\"\\/q')"},
                       {"\"\\\t\\\n\x01\xFF\"", "('\t\n\x01\xFF')"},
                       {R"({"a\n":"b\t","c\"":["d\\"]})", "(a\n='b\t' c\"=('d\\'))"},
                       {R"("\u00e9\u20ACx")", "('\u00E9\u20ACx')"},
                       {R"("\ud83c\uDFAC!")", "('\U0001F3AC!')"},
                       {R"("\ud83c\u0041\udfac\ud83c\ud83c\udfac")", "('\uFFFDA\uFFFD\uFFFD\U0001F3AC')"},
                       {R"("a\uzz"zb\u41zz\u 42z\u0000c")", "('abABc')"},
                       {"[\"a\0b\\\0c\",\"\0\"]"sv, "('abc' '')"},
                   });
}

TEST(JSONParser, ToleratesLoosePunctuation)
{
    expectOutlines(eVerdict::sound, {
                                        {R"({"a" "b" "c"::1})", "(a='b' c=1)"},
                                        {R"({"a","b"})", "('a' 'b')"},
                                        {"[,,1 2,}", "(1 2)"},
                                        {R"({"a":1}{"b":2})", "(a=1)"},
                                        {R"("a":null true)", "(a='' true)"},
                                        {R"(7 "cut)", "(7)"},
                                        {R"("name" "cut\u12)", "('name')"},
                                    });
}

TEST(JSONParser, KeepsWhatItReadOnlyWhenTheFaultIsOutsideAllBrackets)
{
    expectOutlines(eVerdict::faulty, {
                                         {R"({"a":1} trailing)", "(a=1)"},
                                         {"1 null", "(1)"},
                                         {"null", "null"},
                                         {R"({"a":1}})", "null"},
                                         {R"({"a":1}[)", "null"},
                                         {R"({"a":tru})", "null"},
                                         {R"({"a":falsy})", "null"},
                                         {"[nul]", "null"},
                                         {"{:1}", "null"},
                                         {"[\0]"sv, "null"},
                                         {"\xEF\xBB\xBF{}", "null"},
                                     });
}

TEST(JSONParser, RefusesEveryTruncationOfADocument)
{
    std::string_view const text = R"({"a\"":[true,false,null,-1.5e+3],"b":"\ud83c\udfac\\"})";
    EXPECT_TRUE(parserOf(text).result());
    for (std::size_t kept = 0; kept < text.size(); ++kept)
        EXPECT_FALSE(parserOf(text.substr(0, kept)).result()) << kept;
}

TEST(JSONParser, SurvivesAMegabyteOfBrackets)
{
    std::string const opening(1 << 20, '[');
    EXPECT_FALSE(parserOf(opening).result());
    EXPECT_TRUE(parserOf(opening + std::string(opening.size(), ']')).result());
}

TEST(JSONParser, SharesRepeatedNamesAndKeepsDifferentOnesApart)
{
    std::string text = R"({"same":0,"same":0)";
    for (int i = 2; i < 2000; ++i)
        text += ",\"" + std::to_string(i) + "\":0";
    auto const root = parserOf(text + "}").result();

    ASSERT_TRUE(root);
    EXPECT_EQ(root->getNumericAttribName(0).data(), root->getNumericAttribName(1).data());
    for (unsigned short i = 2; i < 2000; ++i)
        ASSERT_EQ(root->getNumericAttribName(i).view(), std::to_string(i));
}

TEST(JSONParser, AParsedElementCanBeAddedToAndOutlivesItsParent)
{
    auto const child = parserOf(R"({"c":["s",1,true,[]]})").result()->getChild("c");
    for (char const* name : {"a", "b"}) {
        child->addAttrib(name, "t");
        child->addAttrib(name, 2.0);
        child->addAttrib(name, false);
        child->addChild(name);
    }
    EXPECT_EQ(outline(child), "('s' a='t' b='t' 1 a=2 b=2 true a=false b=false () a=() b=())");
}

TEST(JSONParser, ReadsWideTextTheUsedBytesOfABlockAndFiles)
{
    EXPECT_EQ(outline(JSON::parse(L"[\"\u00E9\"]")), "('\xC3\xA9')");

    Qv::Ptr<iMemHolder> const block = new ByteBufferImpl(reinterpret_cast<unsigned char const*>("1234"), 4, 1);
    ASSERT_TRUE(block->setUsed(2));
    EXPECT_EQ(outline(JSON::parse(block)), "(12)");
    EXPECT_FALSE(JSON::parse(Qv::Ptr<iMemHolder>()));

    support::writeFile(support::scratchPath(L"a.json"), "[1]");
    support::writeFile(support::scratchPath(L"empty.json"), "");
    EXPECT_EQ(outline(JSON::parseFile(support::scratchPath(L"a.json"))), "(1)");
    EXPECT_FALSE(JSON::parseFile(support::scratchPath(L"empty.json")));
    EXPECT_FALSE(JSON::parseFile(support::scratchPath(L"missing.json")));
}

}  // namespace
