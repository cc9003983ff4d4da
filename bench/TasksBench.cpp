// Background tasks on four workers and on one, and commands through one worker thread.

#include "bench/Comparison.h"
#include "ruv/misc/tasks/BackgroundTaskQueueBase.h"
#include "ruv/misc/tasks/SmplCmd.h"
#include "ruv/misc/tasks/WorkerThreadQueue.h"

// Before Qt, whose `emit` keyword would change them.
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>

#include <QThreadPool>

#include <atomic>
#include <semaphore>

namespace {

constexpr int kWorks = 100'000;

/// Counts the works done, and lets the waiter go when the last of a round is.
class Countdown {
public:
    void done()
    {
        if (count_.fetch_add(1, std::memory_order_acq_rel) + 1 == target_)
            last_.release();
    }

    /// Before a round of `works` starts.
    void expect(long works) { target_ += works; }

    /// Until the round has been done.
    void wait() { last_.acquire(); }

    long count() const { return count_.load(); }

private:
    std::atomic<long> count_ = 0;
    std::atomic<long> target_ = 0;
    std::binary_semaphore last_{0};
};

template <unsigned kThreads>
class Workers : public BackgroundTaskQueueBase {
public:
    Workers() : BackgroundTaskQueueBase("Bench") {}
    ~Workers() override { stopWorkers(); }

    unsigned getCaps() const override { return 0; }
    unsigned getNumThreads() const override { return kThreads; }
    iThread::ePriority getThreadPriority() const override { return iThread::ePriority::normal; }
};

template <unsigned kThreads>
void runOurTasks(benchmark::State& state)
{
    Workers<kThreads> queue;
    Countdown countdown;
    for (auto _ : state) {
        countdown.expect(kWorks);
        for (int i = 0; i < kWorks; ++i)
            queue.queue([&countdown] { countdown.done(); });
        countdown.wait();
    }
    bench::expect(state, countdown.count() == kWorks * static_cast<long>(state.iterations()), "tasks went missing");
}

/// The peer of both rows: empty runnables on a pool of that many threads.
void runQtPool(benchmark::State& state, int threads)
{
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    Countdown countdown;
    for (auto _ : state) {
        countdown.expect(kWorks);
        for (int i = 0; i < kWorks; ++i)
            pool.start([&countdown] { countdown.done(); });
        countdown.wait();
    }
    bench::expect(state, countdown.count() == kWorks * static_cast<long>(state.iterations()), "runnables went missing");
}

template <int kThreads>
void runQtTasks(benchmark::State& state)
{
    runQtPool(state, kThreads);
}

/// The other peer of every row: a task group's empty tasks, run in an arena of that many threads. The caller is one of
/// them, as a task group has it: it puts the tasks in and then helps to run them until the group is done.
void runTBBGroup(benchmark::State& state, int threads)
{
    tbb::task_arena arena(threads);
    Countdown countdown;
    for (auto _ : state) {
        countdown.expect(kWorks);
        arena.execute([&countdown] {
            tbb::task_group group;
            for (int i = 0; i < kWorks; ++i)
                group.run([&countdown] { countdown.done(); });
            group.wait();
        });
        countdown.wait();
    }
    bench::expect(state, countdown.count() == kWorks * static_cast<long>(state.iterations()), "tasks went missing");
}

template <int kThreads>
void runTBBTasks(benchmark::State& state)
{
    runTBBGroup(state, kThreads);
}

bool const tasks = bench::compare({"100,000 empty tasks, four workers", "QThreadPool", 1.5}, runOurTasks<4>,
                                  runQtTasks<4>, {{"oneTBB's task_group", runTBBTasks<4>, 1.5}});
bool const oneWorkerTasks = bench::compare({"100,000 empty tasks, one worker", "QThreadPool", 1.0}, runOurTasks<1>,
                                           runQtTasks<1>, {{"oneTBB's task_group", runTBBTasks<1>, 1.2}});

using Command = QvDC::SmplCmd<>;

class Counting : public QvDC::Receiver<Command> {
public:
    explicit Counting(Countdown& countdown) : countdown_(countdown) {}

    bool executeCommand(Command&, QvDC::NoCtx&) override
    {
        countdown_.done();
        return true;
    }

private:
    Countdown& countdown_;
};

bool const pooledCommands = bench::promiseNoAllocation("making and releasing a command", [] {
    static Countdown countdown;
    static Counting receiver(countdown);
    for (int i = 0; i < 100; ++i) {
        Command const command(&receiver);
        benchmark::DoNotOptimize(command);
    }
});

void runOurCommands(benchmark::State& state)
{
    Countdown countdown;
    Counting receiver(countdown);
    QvCmdProcessors::WorkerThreadQueue<> queue("Bench", QvDC::NullCommand<QvDC::NoCtx>(),
                                               QvDC::NullCommand<QvDC::NoCtx>(), iThread::ePriority::normal, 0, true);
    for (auto _ : state) {
        countdown.expect(kWorks);
        for (int i = 0; i < kWorks; ++i)
            queue.insert(Command(&receiver), 0);
        countdown.wait();
    }
    bench::expect(state, countdown.count() == kWorks * static_cast<long>(state.iterations()), "commands went missing");
}

bool const commands = bench::compare({"100,000 commands, one worker, to the last one's end", "QThreadPool", 1.0},
                                     runOurCommands, runQtTasks<1>, {{"oneTBB's task_group", runTBBTasks<1>, 1.2}});

}  // namespace
