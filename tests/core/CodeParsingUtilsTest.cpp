#include "ruv/misc/core/CodeParsingUtils.h"

#include "tests/support/Test.h"

namespace {

using namespace CodeParsingUtils;

TEST(CodeParsingUtils, WritesBackWhatItUnderstood)
{
    constexpr std::pair<char const*, char const*> kCases[] = {
        {"  int  f (int a,float   b : 1.5) const", "int f( int a, float b : 1.5 );"},
        {"f()", "f();"},
        {"f( )", "f();"},
        {"int f(int a", "int f();"},
        {"x(int a, int, char c)", "x( int a, char c );"},
        {"g(int a : 5 6, int b = 6, int c :)", "g( int a : 5, int b, int c );"},
        {R"x(h(text t : "a,\",b)", int n))x", R"x(h( text t : "a,\",b)", int n );)x"},
        {" (int a)", "();"},
        {"int f", "();"},
        {"", "();"},
    };
    for (auto const& [declaration, written] : kCases)
        EXPECT_EQ(parseFunctionDeclaration(declaration).asString(), written) << declaration;
}

TEST(CodeParsingUtils, OnlyTheFirstWordIsTheReturnType)
{
    Function const function = parseFunctionDeclaration("static void f(int a)");
    EXPECT_EQ(function.returnType, "static");
    EXPECT_EQ(function.name, "void f");
    EXPECT_EQ(parseFunctionDeclaration("f(int a)").returnType, "");
}

TEST(CodeParsingUtils, KeepsEmptyArgumentsAndTabs)
{
    EXPECT_EQ(extractDeclarationArguments("( a ,,\tb(c))"), (StdVector<WispenString<char>>{"a", "", "\tb(c)"}));
    for (char const* text : {"()", ")a(", "(a", "a)"})
        EXPECT_TRUE(extractDeclarationArguments(text).empty()) << text;
}

}  // namespace
