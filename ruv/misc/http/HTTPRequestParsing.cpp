/*
 * Takes an HTTP request apart in one pass over its text, and splits a URL's query into pairs.
 * `parseHeaders` reads the request line first, then scans the rest for the body's length and the
 * encoding, and looks at the body only when that length isn't 0. Outputs are filled along the way,
 * so a failure can leave some of them set. No state is kept between calls: after `kHTTPContinue`
 * the whole request has to be passed again.
 */
#include "ruv/misc/http/HTTPRequestParsing.h"

#include "ruv/misc/core/LineSplit.h"
#include "ruv/misc/core/StringSplit.h"
#include "ruv/misc/media/detail/FieldScanner.h"
#include "ruv/platform/base/TextCase.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace {

using Text = WispenString<char>;

constexpr std::string_view kBlankLine = "\r\n\r\n";
constexpr std::string_view kContentLength = "content-length";
// Counted without the leading slash: "/abc" is refused with 3 characters, "/info" passes with 4.
constexpr unsigned kShortestPath = 4;
// Keeps the cast to `unsigned` in `readBody` lossless.
constexpr std::int64_t kLongestBody = std::numeric_limits<std::int32_t>::max();

/// Gives all of the request that follows the space after the path, or nothing for a bad request line.
std::optional<std::string_view> readRequestLine(std::string_view request, Text& method, Text& path)
{
    std::string_view const line = request.substr(0, request.find_first_of("\r\n"));
    auto const methodEnd = line.find(' ');
    if (methodEnd == line.npos)
        return std::nullopt;
    method = Text(line.substr(0, methodEnd));

    auto const slash = line.find('/', methodEnd);
    // Without a slash this search starts at `npos` and fails too, so the one test below covers
    // both cases.
    auto const pathEnd = line.find(' ', slash);
    if (pathEnd == line.npos)
        return std::nullopt;
    path = Text(line.substr(slash + 1, pathEnd - slash - 1));
    if (path.size() < kShortestPath)
        return std::nullopt;
    // `line` is a prefix of `request`, so the index holds for both. The result begins with the
    // protocol version.
    return request.substr(pathEnd + 1);
}

std::optional<std::int64_t> announcedLength(std::string_view lowerCaseLine)
{
    if (!lowerCaseLine.starts_with(kContentLength))
        return std::nullopt;
    Qv::detail::FieldScanner fields(lowerCaseLine.substr(kContentLength.size()));
    std::int64_t length = 0;
    if (!fields.skip(':') || !fields.wideNumber(length))
        return std::nullopt;
    return length;
}

void chooseEncoding(Text const& lowerCaseLine, Text& encoding)
{
    // Deflate wins when both are offered: "gzip, deflate" gives "zlib". With neither, `encoding`
    // keeps what the caller put there.
    if (lowerCaseLine.contains("deflate"))
        encoding = "zlib";
    else if (lowerCaseLine.contains("gzip"))
        encoding = "gzip";
}

/// Gives the last content length, 0 when there is none, and nothing when any of them is out of range.
std::optional<std::size_t> readLengthAndEncoding(std::string_view section, Text& encoding)
{
    std::int64_t length = 0;
    bool inRange = true;
    Qv::forEachLine(section, [&](std::string_view original) {
        Text const line = Qv::toLower(Text(original));
        if (line.contains(kContentLength)) {
            // A line that merely contains the name, such as "x-content-length: 5", leaves the
            // earlier length in place.
            length = announcedLength(line.view()).value_or(length);
            // One bad length is remembered, even if a valid one follows.
            inRange = inRange && length >= 0 && length <= kLongestBody;
        } else if (line.contains("accept-encoding:")) {
            chooseEncoding(line, encoding);
        }
    });
    if (!inRange)
        return std::nullopt;
    return static_cast<std::size_t>(length);
}

eHTTPStatus readBody(std::string_view received, std::size_t length, Text& body)
{
    // The size must match exactly. For a length of 5, 3 bytes ask for more and 7 are an error.
    if (received.size() != length)
        return received.size() < length ? kHTTPContinue : kHTTPBadRequest;

    // Copied as bytes: a string's own copying would stop at the first NUL.
    body.resizeFor(static_cast<unsigned>(length));
    std::ranges::copy(received, body.writableData());
    return kHTTPOK;
}

}  // namespace

unsigned parseHeaders(Text const& request, Text& method, Text& path, StringList& headerLines, Text& body,
                      Text& encoding)
{
    Text const source = request;  // `request` may be one of the outputs too.
    auto const rest = readRequestLine(source.view(), method, path);
    if (!rest)
        return kHTTPBadRequest;

    auto const blankLine = rest->find(kBlankLine);
    // Without a blank line this is all of the rest. The protocol version becomes its first line.
    std::string_view const section = rest->substr(0, blankLine);
    headerLines.buildFromBuffer(section.data(), static_cast<unsigned>(section.size()));

    auto const length = readLengthAndEncoding(section, encoding);
    // An empty optional doesn't equal 0, so a length out of range goes on to the next test.
    if (length == 0u)  // No body: no blank line is needed, and whatever follows the headers is ignored.
        return kHTTPOK;
    if (!length || blankLine == rest->npos)
        return kHTTPBadRequest;
    return readBody(rest->substr(blankLine + kBlankLine.size()), *length, body);
}

WispenVector<Qv::AttribValuePair> getKeyValuePairs(Text const& url)
{
    WispenVector<Qv::AttribValuePair> pairs;
    unsigned const mark = url.find('?');
    if (mark == url.npos)
        return pairs;

    StdVector<Text> pieces;
    // "/a?x=1&&y=2" yields the pieces "x=1" and "y=2".
    Qv::split(url.substr(mark + 1), '&', pieces, Qv::kDropEmptyPieces);
    for (Text const& piece : pieces)
        pairs.push_back(Qv::AttribValuePair(piece, '='));
    return pairs;
}
