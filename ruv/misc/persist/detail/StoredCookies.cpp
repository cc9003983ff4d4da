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
    while (cookies.size() < count) {
        auto const text = stream.streamFile->takeText();
        if (!text) {
            stream.unexpectEOF();
            break;
        }
        cookies.emplace_back(WispenString<char>(*text).c_str(), /*takeSubType=*/false);
    }
    return cookies;
}

}  // namespace Qv::detail
