#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/os/iThread.h"

#include <cstdint>
#include <optional>

// Co-processes: named threads in one table of the process, where they can be listed, looked up and asked to stop. An
// exception that escapes one goes to `threadExceptionHandler`. Usable on any thread.
//
// At shutdown all are asked to stop, but for those whose name begins with '$': their owners stop them.

namespace Cmd {
struct Context;
}

/// Given in order, and never twice.
using CoProcessId = std::uint16_t;

/// "$ root", which stands for the main thread.
inline constexpr CoProcessId kRootCoProcess = 0;
inline constexpr CoProcessId kNoCoProcess = 0xFFFF;

inline constexpr int kCoProcessShutdownOrder = 700;

/// Enters the calling thread as "$ root" and registers `co_shutdown`, once. Splats after the shutdown.
RUV_EXPORT void co_init();

/// Runs `function(argument)` on a new thread, after `co_init` if need be. For `priority` see `mapThreadPriority`.
/// `affinity` is not applied. A `stackSize` of 0 is the system's default.
///
/// Splats after the shutdown, and when there is no thread or no id to be had. If that returns, gives `kNoCoProcess`.
RUV_EXPORT CoProcessId co_create(iThread::Function function, char const* name, int priority, void* argument,
                                 int affinity, unsigned stackSize);

/// The same for a service that can do without its thread: after the shutdown it gives nothing, and doesn't splat.
RUV_EXPORT std::optional<CoProcessId> coCreateUnlessShutDown(iThread::Function function, char const* name, int priority,
                                                             void* argument, unsigned stackSize);

/// Asks a running co-process to end at its next `KillMyselfCheck`, and waits up to 200 ms for that, or 50 ms after a
/// crash. Then it counts as stopped, even if its thread runs on. Splats before `co_init`; does nothing after the
/// shutdown.
RUV_EXPORT void co_kill(CoProcessId id);

/// Kills every co-process but the caller's and those named with '$', and closes the table.
RUV_EXPORT void co_shutdown(Shutdown::eExitType type);

/// Ends the calling thread if its co-process was killed, unless it holds the service lock.
/// See `iThreadManager::endCurrentThread`.
RUV_EXPORT void KillMyselfCheck();

/// `kRootCoProcess` on every thread that `co_create` didn't make.
[[nodiscard]] RUV_EXPORT CoProcessId co_pid() noexcept;

/// True on every thread that `co_create` didn't make, not only on the main one.
[[nodiscard]] RUV_EXPORT bool isMainThread() noexcept;

/// Null for an unknown id, for the root, and once killed.
[[nodiscard]] RUV_EXPORT Qv::Ptr<iThread> coThreadGet(CoProcessId id);

/// 0 for an unknown id, and once stopped. A co-process whose function has returned still counts as running.
[[nodiscard]] RUV_EXPORT Qv::ThreadId coThreadId(CoProcessId id);

/// Logs the name and the thread id.
RUV_EXPORT void coDebugPrint(CoProcessId id);

/// A command handler that logs a table of the co-processes which aren't stopped.
RUV_EXPORT void co_print(Cmd::Context const& context);

/// -2 is the lowest, 0 normal, and 3 and 4 are time-critical. Any value outside that range is normal.
[[nodiscard]] RUV_EXPORT iThread::ePriority mapThreadPriority(int priority) noexcept;

/// The entry point of each co-process's thread. The value of the pointer is the `CoProcessId`.
RUV_EXPORT iThread::eExecRC threadLaunch(void* id);
