#pragma once

#include "ruv/misc/tasks/Cmd.h"
#include "ruv/misc/tasks/ParamCmd.h"
#include "ruv/misc/tasks/detail/Inbox.h"
#include "ruv/misc/tasks/detail/PriorityRings.h"
#include "ruv/misc/tasks/detail/QueueWorker.h"
#include "ruv/platform/os/iThread.h"

#include <type_traits>
#include <typeinfo>

namespace QvCmdProcessors {

/// A command and the context to execute it with. By default the do-nothing command.
template <class C, class Ctx>
struct CommandContextPair {
    C command{C::doNothingRep()};
    Ctx context{};
};

/// What a `WorkerThreadQueue` queues for each command.
template <class Traits, class Ctx>
using ContextCommand = QvDC::ParamCmd<CommandContextPair<QvDC::Cmd<Ctx, Traits>, Ctx>, QvDC::NoTag, Ctx,
                                      CommandContextPair<QvDC::Cmd<Ctx, Traits>, Ctx>&, Traits>;

/// A command queue with a thread of its own, which executes an initialisation command, then whatever is inserted, and
/// at the queue's destruction a final command.
///
/// Any thread may insert, with either trait: `NoLocking` only leaves the commands themselves unlocked. An exception
/// from a queued or the final command is logged, and the thread carries on.
template <class Traits = QvDC::ThreadSafetyTraits::ThreadSafe, class Ctx = QvDC::NoCtx>
class WorkerThreadQueue : private QvDC::Receiver<ContextCommand<Traits, Ctx>> {
public:
    using Command = QvDC::Cmd<Ctx, Traits>;
    using Item = ContextCommand<Traits, Ctx>;

    /// Starts the thread. When `initCommand` fails or throws, the thread ends at once: it executes nothing that is
    /// inserted, nor `finalCommand`. Both get a default context. The integer has no effect.
    WorkerThreadQueue(char const* name, Command const& initCommand, Command const& finalCommand,
                      iThread::ePriority priority, int /*unused*/, bool prioritised)
        : pending_(prioritised), initCommand_(initCommand), finalCommand_(finalCommand),
          worker_({.initialise = [this] { return executeWithDefaultContext(initCommand_); },
                   .executeQueued = [this] { executeQueued(); },
                   .finish = [this] { executeWithDefaultContext(finalCommand_); }})
    {
        worker_.start({.function = launchThreadProc, .argument = this, .name = name}, priority);
    }

    /// Returns when the thread has executed what is queued, paused for 100 ms, executed the final command and ended,
    /// however long that takes. Not for the queue's own thread.
    ~WorkerThreadQueue() override
    {
        worker_.stop();
        pending_.clear();
        inbox_.clear();
        initCommand_ = finalCommand_ = {};  // Now, while a destructor that inserts still finds a queue.
    }

    /// The command will be executed with a copy of `context`. Ignored once the queue's destruction has begun.
    void insert(Command const& command, unsigned int priority, Ctx const& context = {})
    {
        if (worker_.isStopping())
            return;
        if (needsItems())
            inbox_.post({Item(this, {command, context}), priority});
        else
            inbox_.post({command, priority});
        worker_.wake();
    }

    /// Waits until the initialisation command has returned, and says whether the thread is serving the queue.
    [[nodiscard]] bool threadRunning() const { return worker_.isRunning(); }

    /// What the thread does with each item: executes its command with its own context, not with the one given here.
    bool executeCommand(Item& item, Ctx& /*workerContext*/) override
    {
        if (!item.isValid()) {
            QvDC::ErrorNullRep();
            return false;
        }
        auto& pair = item.getParam();
        return pair.command.execute(pair.context);
    }

    /// The thread's function, whose argument is the queue. It does nothing for null.
    static iThread::eExecRC launchThreadProc(void* queue)
    {
        if (queue)
            static_cast<WorkerThreadQueue*>(queue)->theThreadProc();
        return iThread::eExecRC::ok;
    }

    /// The thread's whole life, for one thread at a time. Gives 999 when the initialisation failed, and else 0.
    int theThreadProc() { return worker_.run(); }

private:
    struct Posted {
        Command command;
        unsigned int priority;
    };

    static bool executeWithDefaultContext(Command const& command)
    {
        Ctx context{};
        return command.execute(context);
    }

    /// One empty context is as good as another, and only a subclass can notice that `executeCommand` was bypassed.
    bool needsItems() const { return !std::is_empty_v<Ctx> || typeid(*this) != typeid(WorkerThreadQueue); }

    void executeQueued()
    {
        collectInbox();
        while (!pending_.empty()) {
            executeWithDefaultContext(pending_.pop());  // Released once it has run, or thrown.
            if (pending_.empty() || inbox_.mayOvertake())
                collectInbox();
        }
    }

    void collectInbox()
    {
        inbox_.collect([this](Posted& item) { pending_.push(item.priority, item.command); });
    }

    detail::PriorityRings<Command> pending_;  // Only the worker touches it. Other threads reach it through `inbox_`.
    detail::Inbox<Posted> inbox_;
    Command initCommand_;
    Command finalCommand_;
    detail::QueueWorker worker_;
};

}  // namespace QvCmdProcessors
