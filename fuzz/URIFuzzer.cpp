// Any text is safe to split as a URI and as a request URL, and to join with others; an IPv4 address that reads
// reads back from its own text.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/http/IPAddress.h"
#include "ruv/misc/http/ParseURIExt.h"
#include "ruv/misc/http/ParsedURI.h"
#include "ruv/misc/http/URIBuilder.h"
#include "ruv/platform/base/TextEncoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto const [first, second] = fuzz::splitAtNul(data, size);
    auto const wide = [](std::string_view text) {
        return fromUTF8(WispenString<char>(text.data(), static_cast<unsigned>(text.size())));
    };
    WispenString<wchar_t> const text = wide(first);
    WispenString<wchar_t> const other = wide(second);

    ParseURIExt const uri(text);
    (void)uri.parts.getFullPath();
    (void)ParsedURI(text);
    (void)URIBuilder::join(text, other);
    (void)URIBuilder::join(text, other, text, other);
    (void)URIBuilder::join(text, static_cast<int>(size));

    IPAddress address;
    if (address.fromString(text)) {
        IPAddress again;
        if (!again.fromString(address.asString(true)) || again != address)
            __builtin_trap();
    }
    return 0;
}
