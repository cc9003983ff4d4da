#include "ruv/misc/persist/detail/StoredCookies.h"

#include "ruv/misc/persist/PStream.h"

namespace Qv::detail {

void packCookies(PStream& stream, std::span<Cookie const> cookies)
{
    stream << static_cast<std::uint32_t>(cookies.size());
    for (Cookie const& cookie : cookies)
        stream << cookie.asString(/*showSubType=*/false);
}

std::vector<Cookie> unpackCookies(PStream& stream)
{
    std::uint32_t count = 0;
    stream >> count;

    std::vector<Cookie> cookies;
    WispenString<char> text;
    while (cookies.size() < count && stream.readText(text))
        cookies.emplace_back(text.c_str(), /*takeSubType=*/false);
    return cookies;
}

}  // namespace Qv::detail
