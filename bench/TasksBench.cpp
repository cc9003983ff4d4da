// Background tasks on four workers, and commands through one worker thread.

#include "bench/Comparison.h"
#include "ruv/misc/tasks/BackgroundTaskQueueBase.h"
#include "ruv/misc/tasks/SmplCmd.h"
#include "ruv/misc/tasks/WorkerThreadQueue.h"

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

class FourWorkers : public BackgroundTaskQueueBase {
public:
    FourWorkers() : BackgroundTaskQueueBase("Bench") {}
    ~FourWorkers() override { stopWorkers(); }

    unsigned getCaps() const override { return 0; }
    unsigned getNumThreads() const override { return 4; }
    iThread::ePriority getThreadPriority() const override { return iThread::ePriority::normal; }
};

void runOurTasks(benchmark::State& state)
{
    FourWorkers queue;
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

void runQtTasks(benchmark::State& state)
{
    runQtPool(state, 4);
}

bool const tasks = bench::compare({"100,000 empty tasks, four workers", "QThreadPool", 1.5}, runOurTasks, runQtTasks);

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

void runQtCommands(benchmark::State& state)
{
    runQtPool(state, 1);
}

bool const commands = bench::compare({"100,000 commands, one worker, to the last one's end", "QThreadPool", 1.0},
                                     runOurCommands, runQtCommands);

}  // namespace
