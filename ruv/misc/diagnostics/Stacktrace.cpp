/*
 * Logs the call stack between a title and a closing rule. The frames pass through `Log`, so equal
 * neighbours are counted, not written.
 */
#include "ruv/misc/diagnostics/Stacktrace.h"

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iDebugServices.h"

void logStacktrace(char const* title)
{
    auto const lines = OS().debug().callStack();
    if (lines.empty())
        return;
    Log("---- %s -------\n", title ? title : "");
    for (WispenString<char> const& line : lines)
        Log("%s\n", line.c_str());
    Log("-----------------------\n");
}
