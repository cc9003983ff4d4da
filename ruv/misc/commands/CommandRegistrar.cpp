#include "ruv/misc/commands/CommandRegistrar.h"

CommandRegistrar::CommandRegistrar(char const* name, Cmd::Function const& handler, UIString const& displayName,
                                   UIString const& description, eCmdScope scope, MapItem const& defaultMapping)
    : index_(CommandMap::instance()->registerCommand(name, handler, displayName, description, scope, defaultMapping))
{
}

CommandRegistrar::CommandRegistrar(CommandMapRec const& record)
    : index_(CommandMap::instance()->registerCommand(record))
{
}

CommandRegistrar::~CommandRegistrar()
{
    CommandMap::instance()->deregisterCommand(index_);
}
