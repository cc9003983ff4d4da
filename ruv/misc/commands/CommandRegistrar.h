#pragma once

#include "ruv/misc/commands/CommandMap.h"
#include "ruv/platform/base/Export.h"

#include <cstddef>

/// Keeps a command in the command map for as long as it lives. May be a static object.
///
///     CommandRegistrar const registrar("testClone", testClone, {}, {}, eCmdScope::visibleIfNamed, MapItem());
///
/// It holds only an index. So a registrar of a name that was already there deregisters that first command, and one
/// that outlives `CommandMap::clear` whichever command has its index by then.
class RUV_EXPORT CommandRegistrar {
public:
    CommandRegistrar(char const* name, Cmd::Function const& handler, UIString const& displayName,
                     UIString const& description, eCmdScope scope, MapItem const& defaultMapping);
    explicit CommandRegistrar(CommandMapRec const& record);
    ~CommandRegistrar();

    CommandRegistrar(CommandRegistrar const&) = delete;
    CommandRegistrar& operator=(CommandRegistrar const&) = delete;

    std::size_t index() const noexcept { return index_; }

private:
    std::size_t index_;
};
