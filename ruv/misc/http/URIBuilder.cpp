/*
 * Joins pieces into a path, with a slash where neither neighbour brings one. Every overload ends
 * in `appendPiece`, the longer ones by joining from left to right.
 */
#include "ruv/misc/http/URIBuilder.h"

#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextEncoding.h"

namespace {

void appendPiece(URIBuilder::Text& path, URIBuilder::Text const& piece)
{
    // Has to come before the slash is added, or "a" joined with an empty piece would give "a/".
    if (piece.empty())
        return;
    if (!path.endsWith(L"/") && !piece.startsWith(L"/"))
        path += L'/';
    path += piece;
}

}  // namespace

URIBuilder::Text URIBuilder::join(Text const& a, Text const& b)
{
    Text path = a;
    appendPiece(path, b);
    return path;
}

URIBuilder::Text URIBuilder::join(Text const& a, int number)
{
    return join(a, Qv::WStringFromInteger(number));
}

URIBuilder::Text URIBuilder::join(Text const& a, WispenString<char> const& utf8)
{
    return join(a, fromUTF8(utf8));
}

URIBuilder::Text URIBuilder::join(Text const& a, Text const& b, Text const& c)
{
    return join(join(a, b), c);
}

URIBuilder::Text URIBuilder::join(Text const& a, Text const& b, Text const& c, Text const& d)
{
    return join(join(a, b, c), d);
}

URIBuilder::Text URIBuilder::join(StdVector<Text> const& pieces)
{
    Text path;
    // `path` is still empty at the first piece and so doesn't end with a slash: "a" and "b" give
    // "/a/b".
    for (Text const& piece : pieces)
        appendPiece(path, piece);
    return path;
}
