#include "ruv/misc/tasks/ServiceLock.h"

#include "ruv/misc/config/ConfigLookups.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"

#include <atomic>

namespace {

constexpr int kNoPin = -1;
constexpr int kAlreadyInitialised = 1;

constinit std::atomic<bool> initialised = false;

CriticalSection& serviceLock()
{
    static NoDestructor<CriticalSection> lock("global int lock");
    return *lock;
}

}  // namespace

int service_init()
{
    return initialised.exchange(true) ? kAlreadyInitialised : config_int("disable_pin", kNoPin);
}

void service_disable() RUV_ACQUIRE(serviceLock())
{
    serviceLock().enter();
}

void service_enable() RUV_RELEASE(serviceLock())
{
    serviceLock().leave();
}

Qv::ThreadId who_owns_service_lock()
{
    return serviceLock().owner();
}

void setMainWindowHandle(unsigned long) {}
