#pragma once

#include "ruv/misc/tasks/Cmd.h"

#include <stdexcept>
#include <utility>

namespace QvDC {

template <class Param, class Tag, class Ctx, class ParamRef, class Traits>
class ParameterizedCommandRep;

/// A command that calls a receiver, as `SmplCmd` does, and carries a `Param` for it, which is handed out as a
/// `ParamRef`. All handles of the command share the parameter.
template <class Param, class Tag = NoTag, class Ctx = NoCtx, class ParamRef = Param&,
          class Traits = ThreadSafetyTraits::ThreadSafe>
class ParamCmd : public Cmd<Ctx, Traits> {
public:
    using ParamRep = ParameterizedCommandRep<Param, Tag, Ctx, ParamRef, Traits>;

    /// Uninitialised.
    ParamCmd() = default;

    /// A new command. Without a receiver it fails.
    explicit ParamCmd(Receiver<ParamCmd>* receiver) : Cmd<Ctx, Traits>(new ParamRep(receiver)) {}
    ParamCmd(Receiver<ParamCmd>* receiver, Param param) : Cmd<Ctx, Traits>(new ParamRep(receiver, std::move(param))) {}

    explicit ParamCmd(ParamRep& rep) noexcept : Cmd<Ctx, Traits>(&rep) {}

    /// Both accessors wait for an execution on another thread, and need a valid handle.
    void setParam(Param param) { rep().setParam(std::move(param)); }

    /// Only while the command executes does its lock cover what is done through the reference.
    ParamRef getParam() const { return rep().getParam(); }

private:
    ParamRep& rep() const
    {
        if (!this->isValid()) {
            ErrorNullRep();
            throw std::logic_error("An uninitialised command has no parameter");
        }
        return static_cast<ParamRep&>(*this->getRep());
    }
};

template <class Param, class Tag, class Ctx, class ParamRef, class Traits>
class ParameterizedCommandRep : public CommandRep<Ctx, Traits>,
                                public DefaultPoolBase<ParameterizedCommandRep<Param, Tag, Ctx, ParamRef, Traits>> {
public:
    using Handle = ParamCmd<Param, Tag, Ctx, ParamRef, Traits>;

    explicit ParameterizedCommandRep(Receiver<Handle>* receiver) : receiver_(receiver), param_() {}
    ParameterizedCommandRep(Receiver<Handle>* receiver, Param param) : receiver_(receiver), param_(std::move(param)) {}

    /// The old value is destroyed after the lock is left.
    void setParam(Param param)
    {
        ScopedLock const held(this->lock());
        std::swap(param_, param);
    }

    ParamRef getParam()
    {
        ScopedLock const held(this->lock());
        return param_;
    }

    bool execute(Ctx& context) override { return this->executeThrough(receiver_, *this, context); }

private:
    Receiver<Handle>* const receiver_;
    Param param_;
};

}  // namespace QvDC
