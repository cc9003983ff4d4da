#include "ruv/misc/core/Version.h"

char const* miscDllVersionStr()
{
    return "17.1.0.56344";
}
