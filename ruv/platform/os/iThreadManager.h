#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iCriticalSection.h"
#include "ruv/platform/os/iMutex.h"
#include "ruv/platform/os/iSemaphore.h"
#include "ruv/platform/os/iThread.h"
#include "ruv/platform/os/iThreadEvent.h"

#include <cstddef>
#include <span>
#include <string_view>

/// Threads, the objects at which they meet, and the clock: `OS().threads()`. Thread-safe.
///
///     auto const done = OS().threads().createEvent(iThreadEvent::eReset::manual, iThreadEvent::eState::clear);
///     auto const worker = OS().threads().createThread({.function = work, .argument = done.get(), .name = "Worker"});
///     if (worker && done->wait(500) == eWaitResult::signalled)
///         ...
class RUV_EXPORT iThreadManager : public iVirtual {
public:
    struct WaitOutcome {
        eWaitResult result = eWaitResult::timedOut;
        std::size_t index = 0;  ///< Of the event that was set, when one was.
    };

    [[nodiscard]] virtual Qv::Ptr<iCriticalSection> createCriticalSection() = 0;
    [[nodiscard]] virtual Qv::Ptr<iMutex> createMutex() = 0;

    /// An initial count above the maximum is lowered to it.
    [[nodiscard]] virtual Qv::Ptr<iSemaphore> createSemaphore(std::uint32_t initialCount, std::uint32_t maximum) = 0;

    /// An event with a name is shared by all who give that name, in any process of the same user. While somebody
    /// holds it, it keeps the kind and the state that it has. Null only when a named event can't be opened.
    [[nodiscard]] virtual Qv::Ptr<iThreadEvent> createEvent(iThreadEvent::eReset reset, iThreadEvent::eState initial,
                                                            std::string_view name = {}) = 0;

    /// Waits until one of `events` is set, and consumes only that one. Of those that are set already, the first wins.
    /// Throws `Qv::Exception::LogicError` for an event that this manager didn't make.
    virtual WaitOutcome waitForAny(std::span<Qv::Ptr<iThreadEvent> const> events, std::uint32_t timeoutMs) = 0;

    /// The thread starts at once, at normal priority. Null when it can't be made.
    [[nodiscard]] virtual Qv::Ptr<iThread> createThread(iThread::Request const& request) = 0;

    /// Runs `function` on the calling thread. An exception that escapes it goes to `handler`, or without one to the
    /// caller.
    virtual void protectedExecute(iThread::Function function, void* argument, iThread::ExceptionHandler handler) = 0;

    virtual Qv::ThreadId currentThreadId() = 0;

    /// Never returns. The stack is unwound and its destructors run, so the caller mustn't be inside a `noexcept`
    /// function, and every `catch (...)` on the way must rethrow: see `Qv::rethrowIfThreadIsEnding`.
    virtual void endCurrentThread() = 0;

    /// The calling thread's object of that name, or null.
    [[nodiscard]] virtual Qv::Ptr<iObject> threadObject(std::string_view name) = 0;

    /// Holds `object` for the calling thread until that ends or stores another under the name.
    virtual void setThreadObject(std::string_view name, Qv::Ptr<iObject> object) = 0;

    /// Signals don't cut it short.
    virtual void sleep(std::uint32_t milliseconds) = 0;

    /// The wall clock at first use, in milliseconds since 1970, plus the monotonic time that has passed since.
    virtual double msecsNow() = 0;
};
