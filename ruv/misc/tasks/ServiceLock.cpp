#include "ruv/misc/tasks/ServiceLock.h"

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"

namespace {

CriticalSection& serviceLock()
{
    static NoDestructor<CriticalSection> lock("global int lock");
    return *lock;
}

}  // namespace

void service_disable()
{
    serviceLock().enter();
}

void service_enable()
{
    serviceLock().leave();
}

Qv::ThreadId who_owns_service_lock()
{
    return serviceLock().owner();
}

void setMainWindowHandle(unsigned long) {}
