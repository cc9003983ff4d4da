// Any text parses, whatever its damage; what parses can be listed and is freed.
#include "ruv/misc/persist/JSONParser.h"
#include "ruv/misc/persist/JSONRendering.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    JSON::Parser const parser(reinterpret_cast<char const*>(data), static_cast<unsigned>(size));
    if (auto const& root = parser.result())
        (void)JSON::toStrings(root);
    return 0;
}
