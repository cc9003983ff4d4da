#include "ruv/misc/tasks/CoProcess.h"

#include "ruv/misc/core/ExceptionShutdown.h"
#include "ruv/misc/core/Splat.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/tasks/ServiceLock.h"
#include "ruv/misc/tasks/detail/ProcessTable.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

#include <algorithm>
#include <array>

namespace {

using eState = CoProcessDesc::eState;

constexpr std::uint32_t kKillWaitMs = 200;
constexpr std::uint32_t kKillWaitAfterCrashMs = 50;
constexpr char kStoppedByOwnerMark = '$';

/// What a co-process's priority asks of the thread manager. Any other number asks for `normal`.
struct PriorityMapping {
    int given;
    iThread::ePriority mapped;
};

// clang-format off
constexpr std::array kPriorities = {
    PriorityMapping{-2, iThread::ePriority::lowest},
    PriorityMapping{-1, iThread::ePriority::belowNormal},
    PriorityMapping{0,  iThread::ePriority::normal},
    PriorityMapping{1,  iThread::ePriority::aboveNormal},
    PriorityMapping{2,  iThread::ePriority::highest},
    PriorityMapping{3,  iThread::ePriority::timeCritical},
    PriorityMapping{4,  iThread::ePriority::timeCritical},
};
// clang-format on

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
    // Reaches those started meanwhile too: only the step past the last entry shuts the table, under its lock.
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
    auto const row = std::ranges::find(kPriorities, priority, &PriorityMapping::given);
    return row == kPriorities.end() ? iThread::ePriority::normal : row->mapped;
}

iThread::eExecRC threadLaunch(void* id)
{
    auto const entry = table().find(ProcessTable::idFromArgument(id));
    if (!entry || !entry->function)
        return iThread::eExecRC::ok;
    thisCoProcess = ProcessTable::idFromArgument(id);
    return entry->function(entry->argument);
}
