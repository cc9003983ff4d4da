/*
 * Builds a header from a name and value or from one raw line, and turns it back into text. The
 * wide constructors convert to UTF-8 and hand over to the narrow ones, so only those set the
 * fields.
 */
#include "ruv/misc/http/HTTPHeader.h"

#include "ruv/platform/base/TextEncoding.h"

#include <algorithm>
#include <string_view>

namespace {

std::string_view trimmedValue(std::string_view text)
{
    auto const last = text.find_last_not_of(" \r\n");
    if (last == text.npos)
        return {};
    // This always finds something at or before `last`, since the character there isn't a space.
    // For "  a b \r\n", `last` is 4 and `first` is 2, which leaves the three characters "a b".
    auto const first = text.find_first_not_of(' ');
    return text.substr(first, last + 1 - first);
}

}  // namespace

HTTPHeader::HTTPHeader(WispenString<char> const& headerName, WispenString<char> const& headerValue)
    : name(headerName), value(headerValue)
{
}

HTTPHeader::HTTPHeader(WispenString<wchar_t> const& headerName, WispenString<wchar_t> const& headerValue)
    : HTTPHeader(toUTF8(headerName), toUTF8(headerValue))
{
}

HTTPHeader::HTTPHeader(WispenString<char> const& headerName, WispenString<char> const& first,
                       WispenString<char> const& second)
    : HTTPHeader(headerName, first + ' ' + second)
{
}

HTTPHeader::HTTPHeader(WispenString<wchar_t> const& headerName, WispenString<wchar_t> const& first,
                       WispenString<wchar_t> const& second)
    : HTTPHeader(toUTF8(headerName), toUTF8(first), toUTF8(second))
{
}

HTTPHeader::HTTPHeader(WispenString<char> const& line)
{
    // Later colons stay in the value: "Host: a:80" gives "Host" and "a:80".
    unsigned const colon = line.find(':');
    name = line.substr(0, colon);
    if (colon != line.npos)
        value = WispenString<char>(trimmedValue(line.view().substr(colon + 1)));
}

WispenString<char> HTTPHeader::asString() const
{
    return name.empty() ? WispenString<char>() : name + ": " + value;
}

void HTTPHeader::addUnique(HTTPHeader const& header, std::vector<HTTPHeader>& headers)
{
    // Further headers of the same name keep their values.
    auto const existing = std::ranges::find(headers, header.name, &HTTPHeader::name);
    if (existing == headers.end())
        headers.push_back(header);
    else
        existing->value = header.value;
}
