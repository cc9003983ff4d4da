// Any table file, and any rewording of it, is safe to read; each entry's placeholders are found.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/config/ParsedResourceString.h"
#include "ruv/misc/config/StringTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto const [table, rewording] = fuzz::splitAtNul(data, size);
    auto const bytes = [](std::string_view text) { return reinterpret_cast<std::uint8_t const*>(text.data()); };
    Qv::Localisation::StringTable strings(fuzz::fileHolding(L"strings.txt", bytes(table), table.size()));
    strings.merge(fuzz::fileHolding(L"Rewording.txt", bytes(rewording), rewording.size()), true);
    for (auto const& [id, item] : strings)
        (void)Qv::Localisation::ParsedResourceString(item).getPersistableString();
    return 0;
}
