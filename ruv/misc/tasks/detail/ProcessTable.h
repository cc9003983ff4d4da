#pragma once

#include "ruv/misc/tasks/CoProcess.h"
#include "ruv/platform/base/CriticalSection.h"

#include <optional>
#include <vector>

struct CoProcessDesc {
    enum class eState : std::int32_t {
        stopped = 0,
        running = 1,
        beingKilled = 2,
    };

    WispenString<char> name = {};
    eState state = eState::stopped;
    iThread::Function function = nullptr;
    void* argument = nullptr;
    iThread::ePriority priority = iThread::ePriority::lowest;
    Qv::ThreadId threadId = 0;
    Qv::Ptr<iThread> thread = nullptr;
    bool killRequested = false;
};

/// The co-processes, by id. Thread-safe: entries are handed out only as copies, and nothing waits under the lock.
class ProcessTable {
public:
    /// Never destroyed, since co-processes may outlive `main`.
    static ProcessTable& instance();

    /// Enters the calling thread as the root and registers the shutdown, once. False after the shutdown.
    bool init();
    bool isInitialised() const;

    /// Appends a stopped entry, and gives its id. `kNoCoProcess` once the ids have run out.
    CoProcessId add(WispenString<char> name);

    /// Adds the entry and starts its thread, in one step for all who look. Nothing after the shutdown, and
    /// `kNoCoProcess` when there is no thread or no id to be had.
    std::optional<CoProcessId> start(CoProcessDesc const& entry, unsigned stackSize);

    /// Asks a running co-process to end, and gives its entry. Nothing for any other, and after the shutdown.
    std::optional<CoProcessDesc> beginKill(CoProcessId id);
    void finishKill(CoProcessId id);

    /// The entry with that id. When there is none, the table shuts down before another can be added, and `caller`
    /// counts as stopped. Nothing unless the table is open.
    std::optional<CoProcessDesc> findOrShutDown(CoProcessId id, CoProcessId caller);

    /// Marks the co-process that threw as stopped, and gives its name.
    std::optional<WispenString<char>> stopThrower(iThread::Exception const& exception);

    std::optional<CoProcessDesc> find(CoProcessId id) const;
    bool isKillRequested(CoProcessId id) const;
    std::vector<CoProcessDesc> entries() const;

    /// The id that `threadLaunch` was given.
    static CoProcessId idFromArgument(void* argument) noexcept;

private:
    enum class ePhase { uninitialised, open, shutDown };

    mutable CriticalSection lock_;
    ePhase phase_ = ePhase::uninitialised;
    std::vector<CoProcessDesc> entries_;
};
