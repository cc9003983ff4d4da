// Any text parses, whatever its damage, and answers every question by tag name; each value decodes.
#include "ruv/misc/persist/XMLEscaping.h"
#include "ruv/misc/persist/XMLParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;  // A length of 0 stands for a terminated text.
    XMLParser const xml(reinterpret_cast<char const*>(data), static_cast<int>(size));
    (void)xml.checkStructure();
    for (char const* name : {"a", "b"}) {
        (void)xml.hasTag(name, 1);
        (void)xml.getTags(name, 1);
        (void)xml.getValue(name, 1);
        (void)xml.getSection(name);
        (void)xml.getSections_TopLevel(name);
        for (auto const& value : xml.getValues(name)) {
            WispenString<char> plain;
            XMLDecode(plain, value.value);
        }
    }
    return 0;
}
