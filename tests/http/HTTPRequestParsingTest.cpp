/*
 * Runs raw request bytes through parseHeaders, and URLs through getKeyValuePairs, and compares
 * what comes out. Parsed makes the call in its constructor and keeps the status beside the
 * outputs. The string outputs start with a marker, so a test can tell what the parser wrote from
 * what it left alone.
 */
#include "ruv/misc/http/HTTPRequestParsing.h"

#include "tests/support/Test.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// With Content-Length: 0 the status is 200 and the body still holds this marker, which an empty
// string could not show.
constexpr char kUntouched[] = "untouched";

struct Parsed {
    // Takes a std::string because its size counts zero bytes too.
    explicit Parsed(std::string const& bytes, char const* earlierLine = nullptr)
    {
        if (earlierLine)
            lines.add(earlierLine);
        auto request = WispenString<char>::createImpl(static_cast<unsigned>(bytes.size()), false);
        std::ranges::copy(bytes, request.writableData());
        status = parseHeaders(request, method, path, lines, body, encoding);
    }

    WispenString<char> method = kUntouched, path = kUntouched, body = kUntouched, encoding = kUntouched;
    StringList lines;
    unsigned status = 0;
};

Parsed post(std::string const& headers, std::string const& body = "")
{
    return Parsed("POST /data HTTP/1.1\r\n" + headers + "\r\n\r\n" + body);
}

}  // namespace

TEST(ParseHeaders, SplitsARequestAndKeepsEveryByteOfItsBody)
{
    // The s suffix keeps the text after the zero byte, which makes 8 bytes. The blank line inside
    // must not be mistaken for the end of the headers.
    std::string const body = "a\0b\r\n\r\nc"s;
    Parsed const parsed = post("Host: Here\r\nCONTENT-LENGTH: 8", body);

    EXPECT_EQ(parsed.status, 200u);
    EXPECT_EQ(parsed.method, "POST");
    EXPECT_EQ(parsed.path, "data");
    EXPECT_EQ(parsed.body.view(), body);
    ASSERT_EQ(parsed.lines.size(), 3u);
    EXPECT_EQ(parsed.lines.get(0), "HTTP/1.1");
    EXPECT_EQ(parsed.lines.get(1), "Host: Here");
}

TEST(ParseHeaders, LooksForMethodAndPathInTheFirstLineOnly)
{
    struct Case {
        char const *request, *method, *path;
    };
    // In the second row no space follows GET on its own line, so the spaces in Referer must not
    // help. The last row has a method and a path but no header line: both are written although the
    // status is 400.
    for (auto const& [request, method, path] : {
             Case{"", kUntouched, kUntouched},
             Case{"GET\r\nReferer: /index.html x\r\n\r\n", kUntouched, kUntouched},
             Case{"GET index\r\nReferer: /index.html x\r\n\r\n", "GET", kUntouched},
             Case{"GET /index.html\nHost: here\n\n", "GET", kUntouched},
             Case{"OPTIONS * HTTP/1.1\r\nHost: here\r\n\r\n", "OPTIONS", kUntouched},
             Case{"GET /abc HTTP/1.1\r\n\r\n", "GET", "abc"},
         }) {
        SCOPED_TRACE(request);
        Parsed const parsed(request);
        EXPECT_EQ(parsed.status, 400u);
        EXPECT_EQ(parsed.method, method);
        EXPECT_EQ(parsed.path, path);
        EXPECT_EQ(parsed.lines.size(), 0u);
    }
}

TEST(ParseHeaders, HoldsTheBodyAgainstTheContentLength)
{
    struct Case {
        char const* headers;
        unsigned status;
        char const* body = kUntouched;
    };
    // The last readable length wins: 9 gives way to 5, and x leaves the 5 in place, yet -1 is
    // refused even with a 5 after it. 4294967301 is 2^32 + 5 and 18446744073709551621 is 2^64 + 5;
    // cut to 32 or 64 bits, both would match the 5 bytes of hello.
    for (auto const& [headers, status, body] : {
             Case{"Content-Length:+5 bytes", 200, "hello"},
             Case{"Content-Length: 9\r\nContent-Length: 5\r\nContent-Length: x", 200, "hello"},
             Case{"Content-Length: 0", 200},
             Case{"X-Content-Length: 5", 200},
             Case{"Content-Length : 5", 200},
             Case{"Content-Length: 6", 100},
             Case{"Content-Length: 2147483647", 100},
             Case{"Content-Length: 4", 400},
             Case{"Content-Length: -1", 400},
             Case{"Content-Length: 2147483648", 400},
             Case{"Content-Length: 4294967301", 400},
             Case{"Content-Length: 18446744073709551621", 400},
             Case{"Content-Length: -1\r\nContent-Length: 5", 400},
         }) {
        SCOPED_TRACE(headers);
        Parsed const parsed = post(headers, "hello");
        EXPECT_EQ(parsed.status, status);
        EXPECT_EQ(parsed.body, body);
    }
}

TEST(ParseHeaders, AppendsTheHeaderLinesToThoseTheCallerHas)
{
    Parsed const parsed("GET /data HTTP/1.0\r\nHost: here\r\n\r\n", "earlier");
    ASSERT_EQ(parsed.lines.size(), 3u);
    EXPECT_EQ(parsed.lines.get(0), "earlier");
    EXPECT_EQ(parsed.lines.get(1), "HTTP/1.0");
    EXPECT_EQ(parsed.lines.get(2), "Host: here");
}

TEST(ParseHeaders, NeedsTheBlankLineOnlyBeforeABody)
{
    EXPECT_EQ(Parsed("GET /data HTTP/1.1\r\nHost: here").status, 200u);
    // With a length given, a missing blank line gives 400, not the 100 of a body that is still
    // short.
    EXPECT_EQ(Parsed("PUT /data HTTP/1.1\r\nContent-Length: 5\r\n").status, 400u);
}

TEST(ParseHeaders, PrefersDeflateToGzip)
{
    EXPECT_EQ(post("Accept-Encoding: gzip, Deflate").encoding, "zlib");
    EXPECT_EQ(post("Accept-Encoding: gzip").encoding, "gzip");
    EXPECT_EQ(post("Accept-Encoding: br").encoding, kUntouched);
    EXPECT_EQ(post("Content-Encoding: gzip").encoding, kUntouched);
    EXPECT_EQ(post("Accept-Encoding: gzip, content-length").encoding, kUntouched);
}

TEST(GetKeyValuePairs, GivesAPairForEachPieceOfTheQuery)
{
    using Pairs = std::vector<std::string>;
    auto const pairsOf = [](char const* url) {
        Pairs pairs;
        for (auto const& pair : getKeyValuePairs(url))
            pairs.push_back(pair.name().c_str() + "|"s + pair.value().c_str());
        return pairs;
    };
    // Only the first ? starts the query, so the second stays in the value of b; %20 isn't decoded,
    // && adds no pair, and c has an empty value.
    EXPECT_EQ(pairsOf("page?a=1&b=t%20?&&c"), (Pairs{"a|1", "b|t%20?", "c|"}));
    EXPECT_EQ(pairsOf("page?&x=1&"), Pairs{"x|1"});
    EXPECT_EQ(pairsOf("page?"), Pairs{"|"});
    EXPECT_EQ(pairsOf("page?&"), Pairs{"|"});
    EXPECT_EQ(pairsOf("page?&&"), Pairs{});
    EXPECT_EQ(pairsOf("page&a=1"), Pairs{});
}
