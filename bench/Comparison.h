#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

/// One line of the table: our time for a work over the peer's, which is to stay at or below `limit`. Where
/// `memoryLimit` isn't 0, a second line compares the peak memory that each half reports through `reportPeak`.
struct Row {
    std::string work;
    std::string peer;
    double limit = 1.0;
    double memoryLimit = 0;
};

using Body = void (*)(benchmark::State&);

/// A further peer of a row, often the fastest at that work, whose ratio gets a line of its own. A `limit` of 0 sets
/// none.
struct OtherPeer {
    std::string name;
    Body body;
    double limit = 0;
};

/// Registers the halves of a row, to run one after the other on the main thread. For static initialisers.
bool compare(Row const& row, Body ours, Body peer, std::vector<OtherPeer> others = {});

/// Unless `held`, marks the benchmark as failed, which makes the whole run fail. Call it after the timed loop, on the
/// last round's result.
bool expect(benchmark::State& state, bool held, char const* what);

/// The most that one run of `work` had allocated at once, in bytes, beyond what was allocated before it.
template <class Work>
long peakBytesOf(Work&& work);

void reportPeak(benchmark::State& state, long bytes);

/// A promise that `work` allocates nothing once it has run: the second table counts what its second run allocates.
bool promiseNoAllocation(std::string const& work, std::function<void()> run);

namespace detail {
void startCountingMemory();
long stopCountingMemory();

/// Of those since `startCountingMemory`.
long allocationsCounted();
}  // namespace detail

template <class Work>
long peakBytesOf(Work&& work)
{
    detail::startCountingMemory();
    work();
    return detail::stopCountingMemory();
}

}  // namespace bench
