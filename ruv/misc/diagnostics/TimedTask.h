#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"

#include <atomic>
#include <list>
#include <optional>
#include <utility>

/// One measured stretch of work, by `msecsNow()`.
struct RUV_EXPORT Timing {
    double start = 0;
    double end = 0;
    char const* label = nullptr;
};

/// Measures labelled stretches of work, one at a time, while the `TimedTaskManager` is recording. Thread-safe.
///
///     auto const task = TimedTaskManager::getTimedTask("decoder");
///     task->startTiming("read");
///     readFrame();
///     task->stopTiming();
class RUV_EXPORT TimedTaskBase : public virtual iObject {
public:
    virtual WispenString<char> const& getName() const = 0;

    /// Does nothing while a stretch is open or recording is off. The label isn't copied: pass a literal.
    virtual void startTiming(char const* label) = 0;

    /// Does nothing unless a stretch is open.
    virtual void stopTiming() = 0;
};

/// The tasks that the `TimedTaskManager` makes.
class RUV_EXPORT TimedTask final : public TimedTaskBase {
public:
    explicit TimedTask(WispenString<char> name) : name_(std::move(name)) {}

    WispenString<char> const& getName() const override { return name_; }
    void startTiming(char const* label) override;
    void stopTiming() override;

    /// The finished stretches, oldest first.
    [[nodiscard]] std::list<Timing> timings() const;
    void clearTimings();

private:
    mutable CriticalSection lock_{"timed task"};  // Taken after the manager's lock, never before.
    std::list<Timing> timings_;
    WispenString<char> const name_;
    std::optional<Timing> open_;
};

/// Keeps the process's timed tasks, and the switch that they record by. Thread-safe.
class RUV_EXPORT TimedTaskManager {
public:
    using NamedTimings = std::list<std::pair<WispenString<char>, std::list<Timing>>>;

    TimedTaskManager() = delete;

    /// A new task, which is kept for the life of the process.
    static Qv::Ptr<TimedTaskBase> createTimedTask(WispenString<char> const& name);

    /// The calling thread's task, named by its first call. It leaves `getTimings` when the thread ends.
    static Qv::Ptr<TimedTaskBase> getTimedTask(WispenString<char> const& name);

    /// Off at first. Switching off ends every open stretch; switching on discards all timings.
    static void enableRecording(bool on);
    static bool isRecording() noexcept { return recording_; }

    /// Appends each task's name and a copy of its timings, in the order in which the tasks were made.
    static void getTimings(NamedTimings& out);

private:
    static constinit std::atomic<bool> recording_;
};
