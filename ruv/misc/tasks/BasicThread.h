#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iThread.h"
#include "ruv/platform/os/iThreadEvent.h"

#include <atomic>

/// One thread, whose body a subclass supplies.
///
///     ~Poller() override { endThread(); }
///
///     void threadFn() override
///     {
///         while (wakeEvent().wait(kIntervalMs) == eWaitResult::timedOut)
///             poll();
///     }
///
/// The destructor doesn't stop the thread: every subclass calls `endThread` in its own. Thread-safe.
class RUV_EXPORT BasicThread {
public:
    BasicThread();
    virtual ~BasicThread();

    BasicThread(BasicThread const&) = delete;
    BasicThread& operator=(BasicThread const&) = delete;

    /// Runs `threadFn` on a new thread. `name` may be null. Nothing is reported when no thread can be made, and a
    /// thread that was started earlier runs on, with nobody to wait for it.
    void beginThread(char const* name, iThread::ePriority priority);

    /// Asks the body to return, and waits without limit until it has. `beginThread` may follow.
    ///
    /// Called by the body itself it doesn't return, but ends the thread: see `iThreadManager::endCurrentThread`.
    void endThread();

    /// The thread's entry point. `wrapper` is the `BasicThread`.
    static iThread::eExecRC threadFnS(void* wrapper);

    /// The body. An exception that escapes it terminates the process.
    virtual void threadFn() = 0;

protected:
    /// True from `beginThread` until `endThread` is called.
    bool isRunning() const noexcept { return running_; }

    /// A manual-reset event, which `endThread` sets once `isRunning` is false.
    iThreadEvent& wakeEvent() const noexcept { return *wakeEvent_; }

    /// Null before `beginThread`, and once `endThread` has returned.
    Qv::Ptr<iThread> thread() const;

private:
    Qv::Ptr<iThreadEvent> const wakeEvent_;
    std::atomic<bool> running_ = false;
    mutable CriticalSection lock_;  // Held while a thread is made, so that the new thread finds itself in `thread_`.
    Qv::Ptr<iThread> thread_;
};
