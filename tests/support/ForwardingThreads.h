/*
 * Takes hold of the thread manager that is in place, installs itself over it, and hands each call
 * to the earlier one. Clock, sleeps, locks and thread creation all pass through here, so a
 * subclass can change one of them and leave the rest real. It must be made before the objects that
 * it is to watch, and outlive their use of it.
 */
#pragma once

#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

namespace support {

/// Stands in for `OS().threads()` while it lives, and passes on every call that a subclass doesn't override.
class ForwardingThreads : public iThreadManager {
public:
    // A subclass that overrides this can still ask for the real time by a qualified call, as
    // `HeldClock` does for its starting value.
    double msecsNow() override { return real_.msecsNow(); }
    Qv::Ptr<iCriticalSection> createCriticalSection() override { return real_.createCriticalSection(); }
    Qv::Ptr<iMutex> createMutex() override { return real_.createMutex(); }
    Qv::Ptr<iThread> createThread(iThread::Request const& request) override { return real_.createThread(request); }
    Qv::ThreadId currentThreadId() override { return real_.currentThreadId(); }
    void endCurrentThread() override { real_.endCurrentThread(); }
    Qv::Ptr<iObject> threadObject(std::string_view name) override { return real_.threadObject(name); }
    void sleep(std::uint32_t milliseconds) override { real_.sleep(milliseconds); }

    Qv::Ptr<iSemaphore> createSemaphore(std::uint32_t initialCount, std::uint32_t maximum) override
    {
        return real_.createSemaphore(initialCount, maximum);
    }

    Qv::Ptr<iThreadEvent> createEvent(iThreadEvent::eReset reset, iThreadEvent::eState initial,
                                      std::string_view name) override
    {
        return real_.createEvent(reset, initial, name);
    }

    WaitOutcome waitForAny(std::span<Qv::Ptr<iThreadEvent> const> events, std::uint32_t timeoutMs) override
    {
        return real_.waitForAny(events, timeoutMs);
    }

    void protectedExecute(iThread::Function function, void* argument, iThread::ExceptionHandler handler) override
    {
        real_.protectedExecute(function, argument, handler);
    }

    void setThreadObject(std::string_view name, Qv::Ptr<iObject> object) override
    {
        real_.setThreadObject(name, std::move(object));
    }

private:
    // Above `installed_` for the sake of initialisation order: it has to bind before this object
    // becomes `OS().threads()`, or it would forward to itself.
    iThreadManager& real_ = OS().threads();
    ScopedService<iThreadManager, Qv::Platform::nativeThreadManager> const installed_{OS().threads, *this};
};

}  // namespace support
