// Any name of a stored assignment is safe to take apart and write again, and any lines of an export, or any
// preferences file with its key assignments, are safe to import. Importing an export gives back the same bindings.
#include "fuzz/support/FuzzSandbox.h"
#include "ruv/misc/commands/CommandMap.h"
#include "ruv/misc/commands/KeybindingManager.h"
#include "ruv/misc/commands/MappingManagerRegistryString.h"
#include "ruv/misc/config/EditorPreferences.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static bool const registered = [] {
        CommandMap::instance()->registerCommand("Play", Cmd::Function(+[] {}), UIString(L"Play"), {},
                                                eCmdScope::visible, MapItem{.event = {.key = 'P'}});
        return true;
    }();
    (void)registered;

    Vector<WispenString<char>> lines;
    std::string_view rest(reinterpret_cast<char const*>(data), size);
    while (!rest.empty()) {
        std::string_view const line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        WispenString<char> const text(line.data(), static_cast<unsigned>(line.size()));
        MappingManagerRegistryString const name(text);
        (void)name.registryString(MappingManagerRegistryString::PartENUM::whole);
        (void)KeybindingManager::getCommand(name);
        lines.add(text);
    }
    KeybindingManager& keys = *KeybindingManager::instance();
    keys.importMappings(lines);
    (void)prefs().importFrom(fuzz::fileHolding(L"exported", data, size), ~0u);

    // From a table that the settings describe, which an import without a version doesn't leave. The last version
    // line counts.
    lines.add("3:Version");
    keys.importMappings(lines);
    Vector<WispenString<char>> exported;
    keys.exportMappings(exported);
    auto const bound = keys.getKeysAssignedToCommand("Play");
    keys.importMappings(exported);
    if (keys.getKeysAssignedToCommand("Play") != bound)
        __builtin_trap();
    return 0;
}
