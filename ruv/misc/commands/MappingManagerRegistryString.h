#pragma once

#include "ruv/misc/commands/CommandMapRec.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

/// The name under which one key assignment is stored: a mapper, a command and a keyboard event. A value.
///
///     GlobalCommands:"Play":0x0020::::            one key
///     GlobalCommands:"Play"::0x0041:0x0042:T:     two keys; P in place of T for any mode but 0
///     ConsoleMapper:0x1000000B:CTRL+P::::         older: a key code for the command, and keys by name
///
/// Nothing is escaped. When a name doesn't parse by its first six colons, a quoted command runs to the last `":`.
/// So a command may hold colons, unless the name then parses as another: `:a:` reads as no command and the key A.
class RUV_EXPORT MappingManagerRegistryString {
public:
    using Text = WispenString<char>;

    /// How much of the name to write. Any other value counts as `whole`.
    enum class PartENUM : std::int32_t {
        whole = 0,
        upToMapper = 1,
        upToCommand = 2,
    };

    MappingManagerRegistryString() = default;
    MappingManagerRegistryString(Text const& mapper, Text const& command, MapItem const& item);

    /// A name that doesn't parse gives the default object, whose key is 0.
    explicit MappingManagerRegistryString(Text const& valueName);

    Text const& mapper() const noexcept { return mapper_; }

    /// Empty for an older name, which has a `legacyKey` instead.
    Text const& command() const noexcept { return command_; }
    std::uint32_t legacyKey() const noexcept { return legacyKey_; }
    MapItem const& item() const noexcept { return item_; }

    /// Leaves the legacy key alone.
    void set(Text const& mapper, Text const& command, MapItem const& item);

    /// Writes the name, or its front up to and including a colon.
    [[nodiscard]] Text registryString(PartENUM part) const;

    /// Reads a name; the item's kind becomes `unspecified`. False, with nothing changed, when it doesn't parse. One
    /// with fewer than six colons is also reported in the debug window.
    bool registryString(Text const& valueName);

private:
    Text mapper_;
    Text command_;
    std::uint32_t legacyKey_ = 0;
    MapItem item_;
};
