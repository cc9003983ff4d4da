#include "ruv/misc/tasks/Lock.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

namespace Qv {

Lock::Lock(WispenString<char> name) : name_(std::move(name)) {}

Lock::~Lock()
{
    if (held_)
        section_->leave();
    if (trace_)
        dazu_printf("Closed semaphore handle %ld for %s.\n", traceHandle(), name_.c_str());
}

void Lock::init()
{
    held_ = false;
    useCount = 0;
    section_ = OS().threads().createCriticalSection();
    if (trace_)
        dazu_printf("Created semaphore lock for %s at %ld\n", name_.c_str(), traceHandle());
}

bool Lock::enterCriticalSection()
{
    section_->enter();
    held_ = true;
    if (trace_)
        dazu_printf("thread %d in critical section for %s.\n", static_cast<int>(currentThreadId()), name_.c_str());
    return true;
}

bool Lock::leaveCriticalSection()
{
    // Traced first: the next holder may destroy the lock.
    if (trace_)
        dazu_printf("thread %d left critical section for %s.\n", static_cast<int>(currentThreadId()), name_.c_str());
    held_ = false;
    section_->leave();
    return true;
}

}  // namespace Qv
