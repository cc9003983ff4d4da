// Runs every comparison and prints the table of ratios. Fails when a benchmark got a wrong result; a ratio beyond
// its limit is only reported, since timings on a shared machine vary.

#include "bench/Comparison.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace bench {
namespace {

// The halves take turns, so that both meet the same load on a shared machine, and each row gives the median of the
// rounds' ratios.
constexpr int kRounds = 5;

struct Measure {
    std::vector<double> seconds;  // Of one iteration, in each round.
    long peakBytes = 0;
    std::string error;
};

struct Comparison {
    Row row;
    Body ours;
    Body peer;
    std::vector<OtherPeer> others;
};

std::vector<Comparison>& comparisons()
{
    static std::vector<Comparison> all;
    return all;
}

struct Promise {
    std::string work;
    std::function<void()> run;
};

std::vector<Promise>& promises()
{
    static std::vector<Promise> all;
    return all;
}

std::string nameOf(Row const& row, std::string const& half)
{
    return row.work + "/" + half;
}

/// The name of the half that runs the further peer at `index`.
std::string otherHalf(std::size_t index)
{
    return "peer " + std::to_string(index + 2);
}

/// Keeps each run's time and counters, and shows the runs but not the aggregates.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

    void ReportRuns(std::vector<Run> const& runs) override
    {
        std::vector<Run> shown;
        for (Run const& run : runs) {
            if (run.run_type == Run::RT_Aggregate)
                continue;
            shown.push_back(run);
            Measure& measure = measures[run.run_name.function_name];
            if (run.error_occurred) {
                measure.error = run.error_message;
                continue;
            }
            measure.seconds.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
            if (auto const peak = run.counters.find("peak"); peak != run.counters.end())
                measure.peakBytes = static_cast<long>(peak->second.value);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    std::map<std::string, Measure> measures;
};

double medianRatio(std::vector<double> const& ours, std::vector<double> const& peer)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(ours.size(), peer.size()); ++i)
        ratios.push_back(ours[i] / peer[i]);
    if (ratios.empty())
        return 0;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

void printLine(std::string const& work, std::string const& peer, double ratio, double limit)
{
    if (limit == 0)
        std::printf("%-58s %-28s %7.2f %6s\n", work.c_str(), peer.c_str(), ratio, "-");
    else
        std::printf("%-58s %-28s %7.2f %6.2f  %s\n", work.c_str(), peer.c_str(), ratio, limit,
                    ratio <= limit ? "ok" : "MISSES");
}

Measure const* measureOf(std::map<std::string, Measure> const& measures, std::string const& name)
{
    auto const found = measures.find(name);
    return found == measures.end() ? nullptr : &found->second;
}

/// Gives the number of rows whose benchmarks failed. The further peers' lines follow their row's, with no work named.
int printTable(std::map<std::string, Measure> const& measures)
{
    std::printf("\n%-58s %-28s %7s %6s\n", "work", "peer", "ratio", "limit");
    int failures = 0;
    for (Comparison const& comparison : comparisons()) {
        Row const& row = comparison.row;
        Measure const* const ours = measureOf(measures, nameOf(row, "ours"));
        Measure const* const peer = measureOf(measures, nameOf(row, "peer"));
        if (!ours || !peer)
            continue;  // Filtered out.
        std::vector<std::pair<std::string, Measure const*>> others;
        for (std::size_t i = 0; i < comparison.others.size(); ++i)
            others.emplace_back(comparison.others[i].name, measureOf(measures, nameOf(row, otherHalf(i))));
        std::string error = ours->error.empty() ? peer->error : ours->error;
        for (auto const& [name, other] : others) {
            if (error.empty() && other && !other->error.empty())
                error = other->error;
        }
        if (!error.empty()) {
            std::printf("%-58s %-28s  FAILED: %s\n", row.work.c_str(), row.peer.c_str(), error.c_str());
            ++failures;
            continue;
        }
        printLine(row.work, row.peer, medianRatio(ours->seconds, peer->seconds), row.limit);
        if (row.memoryLimit != 0)
            printLine("  its peak memory", row.peer,
                      static_cast<double>(ours->peakBytes) / static_cast<double>(peer->peakBytes), row.memoryLimit);
        for (std::size_t i = 0; i < others.size(); ++i) {
            if (others[i].second)
                printLine("", others[i].first, medianRatio(ours->seconds, others[i].second->seconds),
                          comparison.others[i].limit);
        }
    }
    return failures;
}

void printAllocations()
{
    std::printf("\n%-58s %-28s %7s\n", "allocates nothing once it has run", "", "counted");
    for (Promise const& promise : promises()) {
        promise.run();
        detail::startCountingMemory();
        promise.run();
        detail::stopCountingMemory();
        long const counted = detail::allocationsCounted();
        std::printf("%-58s %-28s %7ld         %s\n", promise.work.c_str(), "", counted, counted == 0 ? "ok" : "MISSES");
    }
}

/// Each row's halves, in turn, round after round.
void registerRounds()
{
    for (Comparison const& comparison : comparisons()) {
        for (int round = 0; round < kRounds; ++round) {
            std::vector<std::pair<std::string, Body>> halves = {{"ours", comparison.ours}, {"peer", comparison.peer}};
            for (std::size_t i = 0; i < comparison.others.size(); ++i)
                halves.emplace_back(otherHalf(i), comparison.others[i].body);
            for (auto const& [half, body] : halves)
                benchmark::RegisterBenchmark(nameOf(comparison.row, half).c_str(), body)
                    ->UseRealTime()
                    ->Unit(benchmark::kMicrosecond);
        }
    }
}

/// A private home and temporary folder for whatever the library writes, removed at the end.
class ScratchHome {
public:
    ScratchHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ruv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("no scratch folder", pattern,
                                                    std::error_code(errno, std::generic_category()));
        root_ = pattern;
        for (char const* variable : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"}) {
            std::filesystem::create_directory(root_ / variable);
            setenv(variable, (root_ / variable).c_str(), 1);
        }
        for (char const* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            unsetenv(variable);
    }

    ~ScratchHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

private:
    std::filesystem::path root_;
};

}  // namespace

bool compare(Row const& row, Body ours, Body peer, std::vector<OtherPeer> others)
{
    comparisons().push_back({row, ours, peer, std::move(others)});
    return true;
}

bool promiseNoAllocation(std::string const& work, std::function<void()> run)
{
    promises().push_back({work, std::move(run)});
    return true;
}

bool expect(benchmark::State& state, bool held, char const* what)
{
    if (!held)
        state.SkipWithError(what);
    return held;
}

void reportPeak(benchmark::State& state, long bytes)
{
    state.counters["peak"] = static_cast<double>(bytes);
}

}  // namespace bench

int main(int argc, char** argv)
{
    bench::ScratchHome const home;

    // Atomic counts cost more once a process has a second thread, and some peers skip them until then.
    std::promise<void> finished;
    std::thread second([until = finished.get_future()] { until.wait(); });

    bench::registerRounds();
    benchmark::Initialize(&argc, argv);
    bench::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    int const failures = bench::printTable(collector.measures);
    bench::printAllocations();
    benchmark::Shutdown();

    finished.set_value();
    second.join();
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
