#include "ruv/misc/tasks/WorkerThreadPool.h"

#include "ruv/misc/config/ConfigLookups.h"
#include "ruv/misc/tasks/detail/ShutDownAtExit.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/os/iSystemInfo.h"

namespace Qv {
namespace {

constexpr int kDefaultReaderThreads = 16;

unsigned maxWorkers()
{
    // A negative setting becomes too large to be a limit.
    auto const wanted = static_cast<unsigned>(config_int("numReaderThreads", kDefaultReaderThreads));
    return std::min(wanted, OS().systemInfo().processorCount());
}

}  // namespace

Pool<WorkerThread, ShutdownPriority>* threadPool()
{
    static NoDestructor<Pool<WorkerThread, ShutdownPriority>> pool(maxWorkers());
    static ShutDownAtExit const atExit(*pool);
    return pool.get();
}

ExternalPtr<WorkerThread> WorkerThreadPool::beginThread(WorkerThread::Job const& job, char const* name,
                                                        iThread::ePriority priority)
{
    ExternalPtr<WorkerThread> worker = threadPool()->getItem();
    try {
        worker->begin(job, name, priority);
    } catch (...) {
        endThread(worker);  // Or its place in the pool would be lost for good.
        throw;
    }
    return worker;
}

void WorkerThreadPool::endThread(ExternalPtr<WorkerThread>& worker)
{
    if (!worker)
        return;
    worker->end();
    threadPool()->returnItem(worker);
    worker = nullptr;
}

}  // namespace Qv
