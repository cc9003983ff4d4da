/*
 * Splits a URI with uriparser and copies its parts into strings of their own. The parser gives
 * ranges that point into the parsed text, so the constructor copies them before it returns, and a
 * guard then frees the parser's own lists.
 */
#include "ruv/misc/http/ParseURIExt.h"

#include <uriparser/Uri.h>

#include <memory>

namespace {

using Text = WispenString<wchar_t>;

struct FreeMembers {
    void operator()(UriUriW* uri) const noexcept { uriFreeUriMembersW(uri); }
};

Text copyOf(UriTextRangeW const& range)
{
    return Text(range.first, static_cast<std::size_t>(range.afterLast - range.first));
}

std::optional<Text> copyIfPresent(UriTextRangeW const& range)
{
    // A null start means that the part is absent; an empty part has a start equal to its end.
    if (!range.first)
        return std::nullopt;
    return copyOf(range);
}

}  // namespace

ParseURIExt::ParseURIExt(Text const& text)
{
    UriUriW uri;
    if (text.empty() || uriParseSingleUriW(&uri, text.c_str(), nullptr) != URI_SUCCESS)
        return;
    // Deletes no object, since `uri` is on the stack: the deleter only frees what the parser
    // allocated for it.
    std::unique_ptr<UriUriW, FreeMembers> const members(&uri);

    valid = true;
    parts.scheme = copyIfPresent(uri.scheme);
    parts.userInfo = copyIfPresent(uri.userInfo);
    parts.host = copyIfPresent(uri.hostText);
    parts.port = copyIfPresent(uri.portText);
    parts.query = copyIfPresent(uri.query);
    parts.fragment = copyIfPresent(uri.fragment);
    for (UriPathSegmentW const* segment = uri.pathHead; segment; segment = segment->next)
        parts.pathSegments.push_back(copyOf(segment->text));
}

Text ParseURIExt::URIParts::getFullPath() const
{
    Text path;
    // "a//b" has the segments "a", "" and "b", and gives "/a//b".
    for (Text const& segment : pathSegments)
        path.append(L'/').append(segment);
    return path;
}
