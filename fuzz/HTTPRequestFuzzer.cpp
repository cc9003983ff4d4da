// A request held in memory, its query, its URL and each of its header lines: any bytes are safe to take apart.
#include "ruv/misc/http/HTTPHeader.h"
#include "ruv/misc/http/HTTPRequestParsing.h"
#include "ruv/misc/http/ParsedURI.h"
#include "ruv/platform/base/TextEncoding.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    WispenString<char> const request(reinterpret_cast<char const*>(data), size);
    WispenString<char> method, path, body, encoding;
    StringList lines;
    (void)parseHeaders(request, method, path, lines, body, encoding);
    (void)getKeyValuePairs(path);
    (void)HTTPHeader(request).asString();
    (void)ParsedURI(fromUTF8(path));
    return 0;
}
