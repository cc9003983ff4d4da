#pragma once

#include "ruv/misc/tasks/Cmd.h"

namespace QvDC {

template <class Ctx, class Tag, class Traits>
class SimpleCommandRep;

/// A command that calls a receiver.
///
///     class Saver : public QvDC::Receiver<QvDC::SmplCmd<>> {
///         bool executeCommand(QvDC::SmplCmd<>&, QvDC::NoCtx&) override { return save(); }
///     };
///     queue.insert(QvDC::SmplCmd<>(&saver), 0);
///
/// With `ThreadSafe` the command's lock is held throughout the call, so it executes on one thread at a time. The
/// receiver may execute it again, or drop its last handle.
template <class Ctx = NoCtx, class Tag = NoTag, class Traits = ThreadSafetyTraits::ThreadSafe>
class SmplCmd : public Cmd<Ctx, Traits>, public DefaultPoolBase<SmplCmd<Ctx, Tag, Traits>> {
public:
    /// Uninitialised.
    SmplCmd() = default;

    /// A new command. Without a receiver it fails.
    explicit SmplCmd(Receiver<SmplCmd>* receiver) : Cmd<Ctx, Traits>(new SimpleCommandRep<Ctx, Tag, Traits>(receiver))
    {
    }

    explicit SmplCmd(SimpleCommandRep<Ctx, Tag, Traits>& rep) noexcept : Cmd<Ctx, Traits>(&rep) {}
};

template <class Ctx, class Tag, class Traits>
class SimpleCommandRep : public CommandRep<Ctx, Traits>, public DefaultPoolBase<SimpleCommandRep<Ctx, Tag, Traits>> {
public:
    using Handle = SmplCmd<Ctx, Tag, Traits>;

    explicit SimpleCommandRep(Receiver<Handle>* receiver) noexcept : receiver_(receiver) {}

    bool execute(Ctx& context) override { return this->executeThrough(receiver_, *this, context); }

private:
    Receiver<Handle>* const receiver_;
};

}  // namespace QvDC
