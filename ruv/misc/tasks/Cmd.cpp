#include "ruv/misc/tasks/Cmd.h"

#include "ruv/misc/diagnostics/Splat.h"

void QvDC::ErrorNullRep()
{
    ruv_splat("Attempted to use unitinitalized QvDecoupler::Command!");
}
