/*
 * Cuts a URL into host and path by position alone: the prefix goes by its length, and the next
 * slash divides the rest.
 */
#include "ruv/misc/http/ParsedURI.h"

#include <string_view>

namespace {

constexpr std::wstring_view kPlainPrefix = L"http://";
constexpr std::wstring_view kSecurePrefix = L"https://";

}  // namespace

ParsedURI::ParsedURI(WispenString<wchar_t> const& url) : secure(url.startsWith(L"https"))
{
    std::wstring_view const prefix = url.startsWith(kPlainPrefix) ? kPlainPrefix : kSecurePrefix;
    auto const rest = url.substr(static_cast<unsigned>(prefix.size()));

    unsigned const slash = rest.find(L'/', 1);  // The first character belongs to the host, whatever it is.
    hostPart = rest.substr(0, slash);
    if (slash != rest.npos)
        path = rest.substr(slash + 1);
}
