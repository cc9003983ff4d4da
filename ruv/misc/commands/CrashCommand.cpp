#include "ruv/misc/commands/CommandRegistrar.h"
#include "ruv/misc/tasks/ThreadExceptions.h"

namespace {

/// A hidden command, for trying out the platform's crash reporting.
CommandRegistrar const crashCommand("_Crash", crash, {}, {}, eCmdScope::visibleIfNamed, MapItem());

}  // namespace
