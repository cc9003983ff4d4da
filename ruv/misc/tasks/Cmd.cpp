#include "ruv/misc/tasks/Cmd.h"

#include "ruv/misc/core/Splat.h"

void QvDC::ErrorNullRep()
{
    ruv_splat("Attempted to use unitinitalized QvDecoupler::Command!");
}
