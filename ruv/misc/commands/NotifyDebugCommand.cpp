#include "ruv/misc/commands/CommandRegistrar.h"
#include "ruv/misc/notify/NotifierBase.h"

void NotifierBase::registerCommands()
{
    static CommandRegistrar const registrar("toggle_debug_notify", toggleNotifyDebug, {}, {}, eCmdScope::visibleIfNamed,
                                            MapItem());
}
