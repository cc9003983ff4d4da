#pragma once

#include "ruv/misc/tasks/SmplCmd.h"
#include "tests/support/Test.h"

#include <functional>
#include <list>
#include <string>
#include <utility>

using BothTraits = testing::Types<QvDC::ThreadSafetyTraits::ThreadSafe, QvDC::ThreadSafetyTraits::NoLocking>;

/// Makes simple commands out of functions, and records which of them ran. Outlives their executions.
template <class Traits, class Ctx = QvDC::NoCtx>
class CommandScript {
public:
    using Command = QvDC::Cmd<Ctx, Traits>;
    using Simple = QvDC::SmplCmd<Ctx, QvDC::NoTag, Traits>;

    Simple calling(std::function<bool(Simple&, Ctx&)> body)
    {
        return Simple(&receivers_.emplace_back(std::move(body)));
    }

    /// Adds `letter` to the trace, does `then` and gives `result`.
    Simple step(char letter, std::function<void()> then = {}, bool result = true)
    {
        return calling([=, this](Simple&, Ctx&) {
            trace_ += letter;
            if (then)
                then();
            return result;
        });
    }

    Simple failing(char letter) { return step(letter, {}, false); }

    /// A command that does `action` when its last handle goes.
    static Command onRelease(std::function<void()> action) { return new ReleaseRep(std::move(action)); }

    std::string takeTrace() { return std::exchange(trace_, {}); }

private:
    struct FunctionReceiver : QvDC::Receiver<Simple> {
        explicit FunctionReceiver(std::function<bool(Simple&, Ctx&)> function) : body(std::move(function)) {}
        bool executeCommand(Simple& command, Ctx& context) override { return body(command, context); }
        std::function<bool(Simple&, Ctx&)> body;
    };

    struct ReleaseRep : QvDC::CommandRep<Ctx, Traits> {
        explicit ReleaseRep(std::function<void()> function) : action(std::move(function)) {}
        ~ReleaseRep() override { action(); }
        std::function<void()> action;
    };

    std::list<FunctionReceiver> receivers_;
    std::string trace_;
};

template <class Traits>
bool run(QvDC::Cmd<QvDC::NoCtx, Traits> const& command)
{
    QvDC::NoCtx context;
    return command.execute(context);
}
