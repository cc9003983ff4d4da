#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/tasks/Cmd.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iCompletionPort.h"
#include "ruv/platform/os/iThread.h"

#include <cstdint>
#include <vector>

/// Describes one finished asynchronous file operation.
class RUV_EXPORT CompletionPortHandlerCallbackContext {
public:
    CompletionPortHandlerCallbackContext() = default;
    CompletionPortHandlerCallbackContext(std::uint64_t context, std::uint32_t bytesProcessed, bool succeeded) noexcept
        : context_(context), bytesProcessed_(bytesProcessed), succeeded_(succeeded)
    {
    }

    /// The value of the operation's `iAsyncContext`.
    std::uint64_t context() const noexcept { return context_; }
    std::uint32_t bytesProcessed() const noexcept { return bytesProcessed_; }
    bool succeeded() const noexcept { return succeeded_; }

private:
    std::uint64_t context_ = 0;
    std::uint32_t bytesProcessed_ = 0;
    bool succeeded_ = false;
};

/// Executes a command for each finished asynchronous operation of the attached files.
///
/// It has one waiter thread for each processor, up to four. They execute the command at the same time unless it locks,
/// as simple and parameterised commands do, so completions may be handled out of order. The waiters are co-processes
/// that the shutdown leaves alone: they end with this object.
class RUV_EXPORT CompletionPortHandler {
public:
    using Handler = QvDC::Cmd<CompletionPortHandlerCallbackContext, QvDC::ThreadSafetyTraits::ThreadSafe>;

    /// In place of a priority, leaves that waiter out.
    static constexpr int kNoWaiter = -999;

    /// `name`, which may be null, goes into the waiters' names. The priorities are those of `co_create`: the first is
    /// for a machine with one processor, the others for the waiters of a machine with more.
    CompletionPortHandler(char const* name, Handler const& handler, int solePriority, int firstPriority,
                          int secondPriority, int othersPriority);

    /// Returns when the waiters have handled what finished before, and have ended. Not for a waiter's own thread.
    ~CompletionPortHandler();

    CompletionPortHandler(CompletionPortHandler const&) = delete;
    CompletionPortHandler& operator=(CompletionPortHandler const&) = delete;

    /// False when the port refuses the file. Usable on any thread.
    bool attach(Qv::Ptr<iFile> file);

    /// Adds a waiter, unless the priority is `kNoWaiter`. Processors count from 1. For the owning thread.
    void createThread(int priority, int processor);

    /// A waiter's function, whose argument is the handler. It does nothing for null.
    static iThread::eExecRC launchThread(void* self);

    /// Handles completions until the port gives a stop, and then gives 0. The destructor posts stops only for the
    /// waiters from `createThread`.
    int waiterProc();

private:
    void stopWaiters();

    Qv::Ptr<iCompletionPort> const port_;
    std::vector<Qv::Ptr<iThread>> waiters_;
    WispenString<char> const name_;
    Handler const handler_;
};
