#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iThread.h"
#include "ruv/platform/os/iThreadEvent.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace QvCmdProcessors::detail {

/// The thread of a `WorkerThreadQueue`: all of it that doesn't depend on the type of the commands.
class RUV_EXPORT QueueWorker {
public:
    /// What the thread does. Each may throw.
    struct Steps {
        std::function<bool()> initialise;
        std::function<void()> executeQueued;
        std::function<void()> finish;
    };

    static constexpr int kInitFailed = 999;

    explicit QueueWorker(Steps steps);

    /// The request's function is to call `run`. A thread that can't be made counts as a failed initialisation.
    void start(iThread::Request const& request, iThread::ePriority priority);

    /// The thread's whole life. Gives 0 or `kInitFailed`.
    int run();

    /// Makes the thread begin another pass over the queue.
    void wake();

    /// Returns when the thread has ended. Must follow `start`.
    void stop();

    bool isStopping() const noexcept { return stopping_; }

    /// Waits for the outcome of the initialisation.
    bool isRunning() const;

private:
    enum class eState : std::int32_t { starting = 0, running = 1, ended = 2, initFailed = 3 };

    bool initialise() const;
    void announceStart(eState state);
    bool awaitWork();
    void drain() const;

    Steps const steps_;
    Qv::Ptr<iThreadEvent> const workEvent_;
    Qv::Ptr<iThreadEvent> const startedEvent_;
    Qv::Ptr<iThread> thread_;
    std::atomic<bool> wakePending_ = false;  // Spares a burst of inserts from setting the event for each.
    std::atomic<bool> stopping_ = false;
    std::atomic<eState> state_ = eState::starting;
};

}  // namespace QvCmdProcessors::detail
