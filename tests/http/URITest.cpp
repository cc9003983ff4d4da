/*
 * Checks three ways of handling a URI: ParseURIExt validates the text and splits it into parts,
 * ParsedURI cuts at fixed positions without validating, and URIBuilder joins pieces with slashes.
 */
#include "ruv/misc/http/ParseURIExt.h"
#include "ruv/misc/http/ParsedURI.h"
#include "ruv/misc/http/URIBuilder.h"
#include "tests/support/Test.h"

using Texts = StdVector<WispenString<wchar_t>>;

TEST(ParseURIExt, KeepsEveryPartAfterTheTextIsGone)
{
    ParseURIExt const uri(L"http://u@h:80/a//b%20?x=1#f");
    ASSERT_TRUE(uri.valid);
    EXPECT_EQ(uri.parts.scheme, L"http");
    EXPECT_EQ(uri.parts.userInfo, L"u");
    EXPECT_EQ(uri.parts.host, L"h");
    EXPECT_EQ(uri.parts.port, L"80");
    EXPECT_EQ(uri.parts.query, L"x=1");
    EXPECT_EQ(uri.parts.fragment, L"f");
    // Two slashes in a row give an empty segment, and escapes stay encoded, so getFullPath can
    // restore the path as written.
    EXPECT_EQ(uri.parts.pathSegments, (Texts{L"a", L"", L"b%20"}));
    EXPECT_EQ(uri.parts.getFullPath(), L"/a//b%20");
}

TEST(ParseURIExt, TellsAnEmptyPartFromAnAbsentOne)
{
    auto const relative = ParseURIExt(L"a/b?").parts;
    // An absent part tests false; one that is present but empty, like the query after a bare ?,
    // equals an empty string.
    EXPECT_FALSE(relative.scheme || relative.host || relative.fragment);
    EXPECT_EQ(relative.query, L"");
    EXPECT_EQ(relative.getFullPath(), L"/a/b");

    EXPECT_EQ(ParseURIExt(L"file:///a").parts.host, L"");
    EXPECT_EQ(ParseURIExt(L"http://[::1]").parts.host, L"::1");
    EXPECT_EQ(ParseURIExt(L"http://h").parts.getFullPath(), L"");
    EXPECT_EQ(ParseURIExt(L"http://h/").parts.getFullPath(), L"/");
}

TEST(ParseURIExt, GivesNoPartsOfAMalformedText)
{
    // The bad escape in /a/b/%zz comes after good parts, which must not be left behind.
    for (wchar_t const* text : {L"", L"http://a b/c", L"http://h/a/b/%zz", L"http://[::1"}) {
        ParseURIExt const uri(text);
        EXPECT_FALSE(uri.valid || uri.parts.scheme || uri.parts.host) << text;
        EXPECT_TRUE(uri.parts.pathSegments.empty()) << text;
    }
}

TEST(ParsedURI, SplitsAfterAPrefixOfFixedLength)
{
    struct Case {
        wchar_t const *url, *hostPart, *path;
        bool secure;
    };
    for (auto const& [url, hostPart, path, secure] : {
             Case{L"https://h:443/api/items?x", L"h:443", L"api/items?x", true},
             Case{L"http://h", L"h", L"", false},
             Case{L"http://h/", L"h", L"", false},
             Case{L"http:///a/b", L"/a", L"b", false},
             Case{L"ftp://host/a", L"st", L"a", false},
             Case{L"https", L"", L"", true},
             Case{L"", L"", L"", false},
         }) {
        SCOPED_TRACE(testing::Message() << url);
        ParsedURI const parsed(url);
        EXPECT_EQ(parsed.hostPart, hostPart);
        EXPECT_EQ(parsed.path, path);
        EXPECT_EQ(parsed.secure, secure);
    }
}

TEST(URIBuilder, AddsASlashOnlyWhereThereIsNone)
{
    EXPECT_EQ(URIBuilder::join(L"a", L"b/", L"c", L"/d"), L"a/b/c/d");
    // Slashes on both sides are both kept, and an empty last piece adds nothing.
    EXPECT_EQ(URIBuilder::join(L"a/", L"/b", L""), L"a//b");
    EXPECT_EQ(URIBuilder::join(L"base", -3), L"base/-3");
    EXPECT_EQ(URIBuilder::join(L"", "caf\xC3\xA9"), L"/caf\u00e9");
    // The list form starts with a slash and skips the empty piece.
    EXPECT_EQ(URIBuilder::join(Texts{L"api", L"", L"items"}), L"/api/items");
    EXPECT_EQ(URIBuilder::join(Texts{}), L"");
}
