/*
 * Passes a duration on to `Log` if a setting allows it, which is looked up once and kept in a
 * static.
 */
#include "ruv/misc/diagnostics/ErrorLogLogger.h"

#include "ruv/misc/config/ConfigLookups.h"
#include "ruv/misc/diagnostics/Log.h"

void Qv::ErrorLogLogger::log(char const* name, double msecs)
{
    static bool const wanted = config_int("log_timings", 0) != 0;
    if (wanted)
        Log("%s : %.2lfms\n", name, msecs);
}
