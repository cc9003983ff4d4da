/*
 * Chooses between `ruv_splat` and a logged call stack by a global setting, which is looked up on
 * each call.
 */
#include "ruv/misc/diagnostics/QaSplat.h"

#include "ruv/misc/config/RegistryConfig.h"
#include "ruv/misc/core/Splat.h"
#include "ruv/misc/diagnostics/Stacktrace.h"

void qa_splat(char const* message, int)
{
    if (GlobalConfig().getValue("QA Splat", false))
        ruv_splat(message);
    else
        logStacktrace(message);
}
