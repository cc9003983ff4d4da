#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/os/ThreadId.h"
#include "ruv/platform/os/Wait.h"

#include <cstddef>
#include <exception>

/// A handle on a thread, for use by any thread. Releasing it neither stops the thread nor waits for it.
class iThread : public virtual iObject {
public:
    enum class ePriority : std::int32_t {
        lowest = 0,
        belowNormal = 1,
        normal = 2,
        aboveNormal = 3,
        highest = 4,
        timeCritical = 5,
    };

    /// What a thread's function returns. It may be any number: the thread manager doesn't look at it.
    enum class eExecRC : std::int32_t {
        ok = 0,
    };

    using Function = eExecRC (*)(void* argument);

    /// Describes an exception that escaped from a function.
    struct Exception {
        /// What the handler is asked to do. It hands any other value back.
        enum class eAction : std::int32_t {
            shutDownAndExit = 0,  ///< What the native thread manager always asks.
            exitAtOnce = 1,
        };

        Function function = nullptr;
        void* argument = nullptr;
        StdVector<WispenString<char>> callStack;  ///< Where it was made, if it knows; else where it was caught.
        eAction action = eAction::shutDownAndExit;
        std::exception_ptr thrown = nullptr;  ///< Null when it isn't known.
    };

    /// Runs on the thread that threw. If it returns, the function counts as ended, whatever the result.
    using ExceptionHandler = int (*)(Exception const& exception);

    /// What `iThreadManager::createThread` takes.
    struct Request {
        Function function = nullptr;
        void* argument = nullptr;
        std::size_t stackSize = 0;  ///< In bytes; 0 for the system's default.
        WispenString<char> name = {};
        ExceptionHandler exceptionHandler = nullptr;  ///< Without one, an escaping exception terminates the process.
    };

    static constexpr int kNoAffinity = -1;

    /// What `Qv::currentThreadId()` gives on the thread. Known from the start.
    virtual Qv::ThreadId id() const = 0;

    /// Needs no privilege: the native threads only record their priority. False for a value that `ePriority` lacks.
    virtual bool setPriority(ePriority priority) = 0;
    virtual ePriority priority() const = 0;

    /// Keeps the thread to the processors whose bits are set (bit 0 is the first), or lifts that for `kNoAffinity`.
    /// False when none of them can be used, or when the thread has ended.
    virtual bool setAffinity(int processorMask) = 0;

    /// Waits until the thread has ended and its per-thread objects are gone. Any threads may wait, as often as they
    /// like. The thread itself gets `timedOut` at once.
    virtual eWaitResult wait(std::uint32_t timeoutMs) = 0;
};
