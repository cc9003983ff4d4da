#pragma once

// Decoupled commands: units of work that one part of a program makes and another executes, neither knowing the other.
// The kinds are in SmplCmd.h, ParamCmd.h and CompCmd.h.

#include "ruv/misc/tasks/PooledObject.h"
#include "ruv/misc/tasks/ThreadSafetyTraits.h"
#include "ruv/platform/base/Export.h"

#include <atomic>
#include <cstdint>
#include <utility>

namespace QvDC {

/// The context of commands that need none.
struct RUV_EXPORT NoCtx {};

/// A tag only tells apart receiver interfaces that would otherwise be one type.
struct RUV_EXPORT NoTag {};

template <class T>
using DefaultPoolBase = Qv::PooledObject<T>;

/// The fatal stop for the use of an uninitialised command. Like `ruv_splat`, it returns while a crash is being handled.
RUV_EXPORT void ErrorNullRep();

template <class Ctx, class Traits>
class Cmd;

/// The target of the commands of handle type `C`. They neither own nor count it: it must outlive their executions.
template <class C>
class Receiver {
public:
    virtual ~Receiver() = default;

    /// `command` is a handle on the command being executed, made for this call. True for success.
    virtual bool executeCommand(C& command, typename C::Context& context) = 0;
};

/// What the handles of one command share. The last of them to go deletes it.
template <class Ctx, class Traits>
class CommandRep {
public:
    CommandRep() = default;
    virtual ~CommandRep() = default;

    CommandRep(CommandRep const&) = delete;
    CommandRep& operator=(CommandRep const&) = delete;

    /// True for success. The base fails.
    virtual bool execute(Ctx&) { return false; }

    /// The number of handles. Other threads may have changed it by the time that you look.
    std::uint32_t refCount() const noexcept { return refCount_.load(); }

protected:
    using Lock = typename Traits::Lock;

    /// Brackets an execution: holds the lock, and keeps the command alive until after that is left, whichever handles
    /// are dropped meanwhile. A command that had no handle stays its maker's.
    class [[nodiscard]] Execution {
    public:
        explicit Execution(CommandRep& rep) noexcept : rep_(rep), hadHandles_(rep.refCount_++ > 0)
        {
            rep_.lock_.enter();
        }

        ~Execution()
        {
            rep_.lock_.leave();
            if (hadHandles_)
                rep_.release();
            else
                --rep_.refCount_;
        }

        Execution(Execution const&) = delete;
        Execution& operator=(Execution const&) = delete;

    private:
        CommandRep& rep_;
        bool const hadHandles_;
    };

    Lock& lock() const noexcept { return lock_; }

    /// Executes `rep` through its receiver, within an `Execution`, with a handle on it made for the call. False without
    /// a receiver.
    template <class Handle, class Rep>
    static bool executeThrough(Receiver<Handle>* receiver, Rep& rep, Ctx& context)
    {
        Execution const execution(rep);
        Handle self(rep);
        return receiver && receiver->executeCommand(self, context);
    }

private:
    friend class Cmd<Ctx, Traits>;

    [[gnu::noinline]] void release() noexcept
    {
        if (--refCount_ == 0)
            delete this;
    }

    std::atomic<std::uint32_t> refCount_ = 0;
    [[no_unique_address]] mutable Lock lock_;
};

/// A handle on a command, which is executed with a `Ctx` of the executor's. Copies share the command.
///
/// Instead of on a command it may be the do-nothing command, which costs no allocation, or uninitialised, as it is by
/// default and after a move. Any threads may hold and release copies; one handle variable is not synchronised.
template <class Ctx = NoCtx, class Traits = ThreadSafetyTraits::ThreadSafe>
class Cmd {
public:
    using Context = Ctx;
    using Rep = CommandRep<Ctx, Traits>;

    /// Stands for the do-nothing command. There is no object behind it.
    static Rep* doNothingRep() noexcept { return reinterpret_cast<Rep*>(kDoNothingAddress); }

    Cmd() = default;

    /// `rep` is null, `doNothingRep()` or on the heap.
    Cmd(Rep* rep) noexcept : rep_(rep)
    {
        if (isValid())
            ++rep_->refCount_;
    }

    Cmd(Cmd const& other) noexcept : Cmd(other.rep_) {}
    Cmd(Cmd&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}

    /// The old command is released last, so it may be what owns `other`.
    Cmd& operator=(Cmd other) noexcept
    {
        std::swap(rep_, other.rep_);
        return *this;
    }

    virtual ~Cmd()
    {
        if (isValid())
            rep_->release();
    }

    /// True for success, which the do-nothing command always is. Executing an uninitialised handle is fatal: see
    /// `ErrorNullRep`. The command's exceptions pass through.
    bool execute(Ctx& context) const
    {
        if (isValid())
            return rep_->execute(context);
        if (isNullCommand())
            return true;
        ErrorNullRep();
        return false;
    }

    bool isNullCommand() const noexcept { return address() == kDoNothingAddress; }

    /// Neither uninitialised nor the do-nothing command.
    bool isValid() const noexcept { return address() > kDoNothingAddress; }

    /// Whether both share one command. All handles that aren't valid are equal.
    bool operator==(Cmd const& other) const noexcept { return isValid() ? rep_ == other.rep_ : !other.isValid(); }

    Rep* getRep() const noexcept { return rep_; }

private:
    static constexpr std::uintptr_t kDoNothingAddress = 1;

    std::uintptr_t address() const noexcept { return reinterpret_cast<std::uintptr_t>(rep_); }

    Rep* rep_ = nullptr;
};

/// The do-nothing command.
template <class Ctx = NoCtx, class Traits = ThreadSafetyTraits::ThreadSafe>
class NullCommand : public Cmd<Ctx, Traits>, public DefaultPoolBase<NullCommand<Ctx, Traits>> {
public:
    NullCommand() noexcept : Cmd<Ctx, Traits>(Cmd<Ctx, Traits>::doNothingRep()) {}
    NullCommand(NullCommand const&) noexcept : NullCommand() {}
    NullCommand& operator=(NullCommand const&) noexcept { return *this; }
};

}  // namespace QvDC
