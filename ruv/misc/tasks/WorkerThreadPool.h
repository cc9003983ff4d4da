#pragma once

#include "ruv/misc/tasks/Pool.h"
#include "ruv/misc/tasks/WorkerThread.h"
#include "ruv/platform/base/Export.h"

namespace Qv {

/// The workers of the process: at most one for each processor, and no more than the setting "numReaderThreads" (16) as
/// it stood at the first call. Never null. It closes at the shutdown, or else at exit.
[[nodiscard]] RUV_EXPORT Pool<WorkerThread, ShutdownPriority>* threadPool();

/// Runs short jobs on the workers of `threadPool()`.
///
///     auto worker = Qv::WorkerThreadPool::beginThread([&] { decode(frame); done->set(); }, "Decode", priority);
///     done->wait(kWaitForever);
///     Qv::WorkerThreadPool::endThread(worker);
namespace WorkerThreadPool {

/// Borrows a worker, waiting while all are lent, and starts the job on it. See `WorkerThread::begin`.
[[nodiscard]] RUV_EXPORT ExternalPtr<WorkerThread> beginThread(WorkerThread::Job const& job, char const* name,
                                                               iThread::ePriority priority);

/// Hands the worker back, and leaves `worker` null. Call it when the job has finished: it doesn't wait for that.
RUV_EXPORT void endThread(ExternalPtr<WorkerThread>& worker);

}  // namespace WorkerThreadPool
}  // namespace Qv
