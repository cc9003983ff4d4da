#include "ruv/misc/persist/JSONParser.h"

#include "ruv/misc/core/ByteBufferImpl.h"
#include "ruv/platform/base/PrivateLocale.h"
#include "ruv/platform/base/TextEncoding.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Test.h"
#include "tests/support/WholeFile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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

TEST(JSONParser, ReadsPlainDecimalsOfEveryLengthAsStrtodDoes)
{
    std::mt19937 random(4);
    for (int round = 0; round < 20'000; ++round) {
        std::string number = random() % 2 ? "-" : "";
        unsigned const digits = 1 + random() % 22;
        unsigned const point = random() % 3 ? random() % (digits + 1) : digits + 1;
        for (unsigned i = 0; i < digits; ++i) {
            if (i == point)
                number += '.';
            number += static_cast<char>('0' + random() % 10);
        }
        auto const root = parserOf("[" + number + "]").result();
        ASSERT_TRUE(root);
        double const expected = strtod_l(number.c_str(), nullptr, Qv::privateLocale());
        ASSERT_EQ(root->getNum(0), expected) << number;
        ASSERT_EQ(std::signbit(root->getNum(0)), std::signbit(expected)) << number;
    }
}

TEST(JSONParser, TheElementsOfADocumentMayGoOnManyThreadsInAnyOrder)
{
    std::string text = "[";
    for (int i = 0; i < 400; ++i)
        text += R"({"a":[1,{"b":"a long text that has its own buffer"}]},)";
    std::vector<Qv::Ptr<JSON::Element>> children = parserOf(text + "]").result()->getChildren();
    ASSERT_EQ(children.size(), 400u);

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        std::vector<Qv::Ptr<JSON::Element>> share;
        for (std::size_t i = static_cast<std::size_t>(t); i < children.size(); i += 4)
            share.push_back(children[i]->getChild("a"));
        threads.emplace_back([share = std::move(share)]() mutable {
            for (auto& child : share) {
                EXPECT_EQ(child->getChild(static_cast<unsigned short>(0))->getString("b"),
                          "a long text that has its own buffer");
                child = nullptr;
            }
        });
    }
    children.clear();
    for (auto& thread : threads)
        thread.join();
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

/// The parser's rules read one character at a time, as plainly as they can be written: what the parser must agree with.
class PlainReading {
public:
    explicit PlainReading(std::string_view text) : text_(text)
    {
        stack_.push_back(Qv::makePtr<JSON::Element>());
        Qv::Ptr<JSON::Element> const document = stack_.back();
        while (!failed && at_ < text_.size() && !stack_.empty())
            readCharacter();
        failed = failed || stack_.size() != 1;
        if (stack_.size() != 1)
            return;
        if (!pending_.empty())
            document->addAttrib({}, takePending());
        if (document->getNumChildren() > 0)
            result = document->getChild(static_cast<unsigned short>(0));
        else if (document->getNumNumericAttribs() > 0 || document->getNumStringAttribs() > 0)
            result = document;
    }

    Qv::Ptr<JSON::Element> result;
    bool failed = false;

private:
    void readCharacter()
    {
        JSON::Element& top = *stack_.back();
        char const c = text_[at_];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++at_;
        } else if (c == '{' || c == '[') {
            stack_.push_back(top.addChild(takePending()));
            ++at_;
        } else if (c == '}' || c == ']' || c == ',') {
            if (!pending_.empty())
                top.addAttrib({}, takePending());
            if (c != ',')
                stack_.pop_back();
            failed = stack_.empty();
            ++at_;
        } else if (c == ':') {
            failed = pending_.empty();
            ++at_;
        } else if (c == '"') {
            readString();
        } else if (c == 't' || c == 'f') {
            std::string_view const word = c == 't' ? "true" : "false";
            failed = text_.substr(at_, word.size()) != word;
            if (!failed)
                top.addAttrib(takePending(), c == 't');
            at_ += word.size();
        } else if (c == 'n') {
            failed = (pending_.empty() && stack_.size() == 1) || text_.substr(at_, 4) != "null";
            if (!failed)
                top.addAttrib(takePending(), WispenString<char>());
            at_ += 4;
        } else if (JSON::Parser::isNumericChar(c)) {
            top.addAttrib(takePending(),
                          strtod_l(std::string(text_.substr(at_)).c_str(), nullptr, Qv::privateLocale()));
            for (++at_; at_ < text_.size() && (JSON::Parser::isNumericChar(text_[at_]) ||
                                               (text_[at_] == '+' && (text_[at_ - 1] | 0x20) == 'e'));)
                ++at_;
        } else {
            failed = true;
        }
    }

    void readString()
    {
        std::string value;
        for (++at_; at_ < text_.size(); ++at_) {
            char c = text_[at_];
            if (c == '"') {
                ++at_;
                if (pending_.empty())
                    pending_ = value.empty() ? "null" : value;
                else
                    stack_.back()->addAttrib(takePending(), WispenString<char>(value));
                return;
            }
            if (c == '\\' && ++at_ < text_.size()) {
                c = text_[at_];
                std::size_t const found = std::string_view("bfnrt").find(c);
                c = found == std::string_view::npos ? c : "\b\f\n\r\t"[found];
                if (c == 'u') {
                    appendCode(value);
                    continue;
                }
            }
            if (c != '\0')
                value += c;
        }
    }

    /// Leaves the position on the last character of the escape.
    void appendCode(std::string& value)
    {
        unsigned code = codeAt(at_ + 1);
        at_ += std::min<std::size_t>(4, text_.size() - at_ - 1);
        if (code >= 0xD800 && code < 0xDC00 && text_.substr(at_ + 1, 2) == "\\u") {
            unsigned const low = codeAt(at_ + 3);
            if (low >= 0xDC00 && low < 0xE000) {
                code = 0x10000 + (code - 0xD800) * 0x400 + (low - 0xDC00);
                at_ += 2 + std::min<std::size_t>(4, text_.size() - at_ - 3);
            }
        }
        wchar_t const character = static_cast<wchar_t>(code);
        if (character != 0)
            value += toUTF8(std::wstring_view(&character, 1)).view();
    }

    unsigned codeAt(std::size_t at) const
    {
        unsigned code = 0;
        return std::sscanf(std::string(text_.substr(std::min(at, text_.size()), 4)).c_str(), "%04x", &code) == 1 ? code
                                                                                                                 : 0;
    }

    WispenString<char> takePending() { return WispenString<char>(std::exchange(pending_, {})); }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<Qv::Ptr<JSON::Element>> stack_;
    std::string pending_;
};

/// Like `outline`, but with every bit of every number.
std::string exactOutline(Qv::Ptr<JSON::Element> const& element)
{
    if (!element)
        return "null";
    std::string out = "(";
    for (unsigned short i = 0; i < element->getNumStringAttribs(); ++i)
        out += std::string(element->getStringAttribName(i).view()) + "='" + element->getString(i).c_str() + "' ";
    for (unsigned short i = 0; i < element->getNumNumericAttribs(); ++i) {
        char number[64];
        std::snprintf(number, sizeof number, "%a ", element->getNum(i));
        out += std::string(element->getNumericAttribName(i).view()) + "=" + number;
    }
    for (unsigned short i = 0; i < element->getNumBoolAttribs(); ++i)
        out += std::string(element->getBoolAttribName(i).view()) + (element->getBool(i) ? "=true " : "=false ");
    for (unsigned short i = 0; i < element->getNumChildren(); ++i)
        out += std::string(element->getChildName(i).view()) + "=" + exactOutline(element->getChild(i)) + " ";
    return out + ")";
}

TEST(JSONParser, AgreesWithAPlainReadingOfItsRulesOnRandomTexts)
{
    std::vector<std::string> const pieces = {"{",       "}",
                                             "[",       "]",
                                             "\"",      ":",
                                             ",",       " ",
                                             "\t",      "true",
                                             "false",   "null",
                                             "tru",     "nul",
                                             "n",       "1",
                                             "5",       "-",
                                             ".",       "e",
                                             "E",       "+",
                                             "1e+5",    "0x1F",
                                             "-inf",    "x",
                                             "a",       "\\",
                                             "\\\"",    "\\n",
                                             "\\u",     "00e9",
                                             "d83c",    "\\udfac",
                                             "\\u-001", "\\u 12",
                                             "\xFF",    std::string(1, '\0')};
    std::mt19937 random(1);
    for (int round = 0; round < 100'000; ++round) {
        std::string text;
        for (auto count = 1 + random() % 20; count > 0; --count)
            text += pieces[random() % pieces.size()];
        SCOPED_TRACE(text);
        PlainReading const expected(text);
        JSON::Parser const parser = parserOf(text);
        ASSERT_EQ(exactOutline(parser.result()), exactOutline(expected.result));
        ASSERT_EQ(parser.failed(), expected.failed);
    }
}

}  // namespace
