#include "ruv/platform/base/Clock.h"

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

double msecsNow()
{
    return OS().threads().msecsNow();
}
