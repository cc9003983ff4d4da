#include "ruv/misc/tasks/CoProcess.h"

#include "ruv/misc/core/ExceptionShutdown.h"
#include "ruv/misc/core/Splat.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/tasks/ServiceLock.h"
#include "ruv/misc/tasks/detail/ProcessTable.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

namespace {

using eState = CoProcessDesc::eState;

constexpr std::uint32_t kKillWaitMs = 200;
constexpr std::uint32_t kKillWaitAfterCrashMs = 50;
constexpr char kStoppedByOwnerMark = '$';

constinit thread_local CoProcessId thisCoProcess = kRootCoProcess;

ProcessTable& table()
{
    return ProcessTable::instance();
}

}  // namespace

void co_init()
{
    if (!table().init())
        ruv_splat("co_init: Attempt to reinitialise co_process module");
}

CoProcessId co_create(iThread::Function function, char const* name, int priority, void* argument, int /*affinity*/,
                      unsigned stackSize)
{
    if (auto const id = coCreateUnlessShutDown(function, name, priority, argument, stackSize))
        return *id;
    ruv_splat("co_create: Attempt to create process after co-process deinitialisation");
    return kNoCoProcess;
}

std::optional<CoProcessId> coCreateUnlessShutDown(iThread::Function function, char const* name, int priority,
                                                  void* argument, unsigned stackSize)
{
    auto const id = table().start(
        {.name = name, .function = function, .argument = argument, .priority = mapThreadPriority(priority)}, stackSize);
    if (id == kNoCoProcess)
        ruv_splat("OS().threadMgr().createThread() failed\n");
    return id;
}

void co_kill(CoProcessId id)
{
    if (!table().isInitialised()) {
        ruv_splat("co_kill: Attempt to kill process before co-process initialisation");
        return;
    }
    auto const victim = table().beginKill(id);
    if (!victim)
        return;
    if (victim->thread && id != co_pid())
        victim->thread->wait(get_crash_flag() ? kKillWaitAfterCrashMs : kKillWaitMs);
    table().finishKill(id);
}

void co_shutdown(Shutdown::eExitType)
{
    for (CoProcessId id = 0; auto const entry = table().findOrShutDown(id, co_pid()); ++id) {
        if (id != co_pid() && !entry->name.view().starts_with(kStoppedByOwnerMark))
            co_kill(id);
    }
}

void KillMyselfCheck()
{
    if (table().isKillRequested(co_pid()) && who_owns_service_lock() != Qv::currentThreadId())
        OS().threads().endCurrentThread();
}

CoProcessId co_pid() noexcept
{
    return thisCoProcess;
}

bool isMainThread() noexcept
{
    return co_pid() == kRootCoProcess;
}

Qv::Ptr<iThread> coThreadGet(CoProcessId id)
{
    auto const entry = table().find(id);
    return entry ? entry->thread : nullptr;
}

Qv::ThreadId coThreadId(CoProcessId id)
{
    auto const entry = table().find(id);
    return entry && entry->state != eState::stopped ? entry->threadId : 0;
}

void coDebugPrint(CoProcessId id)
{
    if (auto const entry = table().find(id))
        LogBoth("%s (%d)\n", entry->name.c_str(), static_cast<int>(entry->threadId));
}

void co_print(Cmd::Context const&)
{
    LogBoth("proc(id) : priority state tid(dec/hex) name\n");
    LogBoth("-------------------------------------------\n");
    int id = 0;
    for (CoProcessDesc const& entry : table().entries()) {
        if (entry.state != eState::stopped)
            LogBoth("proc(%02d) : %02d %c %03d/%02x %s\n", id, static_cast<int>(entry.priority),
                    entry.state == eState::running ? 'R' : '?', static_cast<int>(entry.threadId), entry.threadId,
                    entry.name.c_str());
        ++id;
    }
    LogBoth("\n");
}

iThread::ePriority mapThreadPriority(int priority) noexcept
{
    switch (priority) {
    case -2:
        return iThread::ePriority::lowest;
    case -1:
        return iThread::ePriority::belowNormal;
    case 1:
        return iThread::ePriority::aboveNormal;
    case 2:
        return iThread::ePriority::highest;
    case 3:
    case 4:
        return iThread::ePriority::timeCritical;
    default:
        return iThread::ePriority::normal;
    }
}

iThread::eExecRC threadLaunch(void* id)
{
    auto const entry = table().find(ProcessTable::idFromArgument(id));
    if (!entry || !entry->function)
        return iThread::eExecRC::ok;
    thisCoProcess = ProcessTable::idFromArgument(id);
    return entry->function(entry->argument);
}
