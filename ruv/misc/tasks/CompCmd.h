#pragma once

#include "ruv/misc/tasks/Cmd.h"
#include "ruv/misc/tasks/PooledStdAllocator.h"
#include "ruv/misc/tasks/detail/PriorityOrder.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <memory>
#include <utility>

namespace QvDC {

/// A list of commands that executes as one.
///
/// With `ThreadSafe` its lock is held for each change and for the whole of an execution; the entries' locks are taken
/// inside it. A running entry may change the list, execute it again or drop its last handle:
/// - an entry that is removed doesn't run, and is released when the outermost execution ends;
/// - an entry that is added runs in this execution if its place is behind the running one.
template <class Ctx, class Traits>
class CompoundCommandRep : public CommandRep<Ctx, Traits>, public DefaultPoolBase<CompoundCommandRep<Ctx, Traits>> {
public:
    using Command = Cmd<Ctx, Traits>;
    using Entry = std::pair<unsigned long, Command>;

    static unsigned long getPriority(Entry const& entry) noexcept { return entry.first; }
    static Command& getCommand(Entry& entry) noexcept { return entry.second; }
    static Command const& getCommand(Entry const& entry) noexcept { return entry.second; }

    /// An ordered list runs from the smallest priority number to the largest, and equals in the order of adding.
    /// An unordered one ignores priorities.
    explicit CompoundCommandRep(bool ordered) noexcept : ordered_(ordered) {}

    void add(Command const& command, unsigned long priority)
    {
        Entry entry(ordered_ ? priority : 0, command);
        ScopedLock const held(this->lock());
        auto const place = detail::placeInPriorityOrder(slots_, getPriority(entry),
                                                        [](Slot const& slot) { return getPriority(slot.entry); });
        slots_.insert(place, Slot{std::move(entry)});
    }

    /// Removes the first entry that equals `command`. False when none does.
    bool remove(Command const& command)
    {
        Slots released;
        ScopedLock const held(this->lock());
        auto const found = std::find_if(slots_.begin(), slots_.end(), [&](Slot const& slot) {
            return !slot.removed && getCommand(slot.entry) == command;
        });
        if (found == slots_.end())
            return false;
        drop(found, released);
        return true;
    }

    /// Removes every entry.
    void flush()
    {
        Slots released;
        ScopedLock const held(this->lock());
        for (auto slot = slots_.begin(); slot != slots_.end();)
            drop(slot++, released);
    }

    /// A new list with the same settings, which shares the entries' commands. It has no handle yet.
    [[nodiscard]] CompoundCommandRep* clone() const
    {
        auto copy = std::make_unique<CompoundCommandRep>(ordered_);
        ScopedLock const held(this->lock());
        std::copy_if(slots_.begin(), slots_.end(), std::back_inserter(copy->slots_),
                     [](Slot const& slot) { return !slot.removed; });
        copy->stopOnFailure_ = stopOnFailure();
        return copy.release();
    }

    /// Whether an entry's failure ends the execution. Off at first.
    bool stopOnFailure() const noexcept { return stopOnFailure_; }

    void stopOnFailure(bool stop)
    {
        ScopedLock const held(this->lock());
        stopOnFailure_ = stop;
    }

    /// True unless an entry failed.
    bool execute(Ctx& context) override
    {
        typename CommandRep<Ctx, Traits>::Execution const execution(*this);
        Walk const walk(*this);
        bool succeeded = true;
        for (Slot const& slot : slots_) {
            if (slot.removed || getCommand(slot.entry).execute(context))
                continue;
            succeeded = false;
            if (stopOnFailure())
                break;
        }
        return succeeded;
    }

private:
    struct Slot {
        Entry entry;
        bool removed = false;  // Still linked only because a walk may stand on it.
    };

    using Slots = std::list<Slot, Qv::PooledStdAllocator<Slot, Qv::PooledObjectAllocation::DefaultTraits,
                                                         Qv::PooledObjectDebug::LoggingTraits>>;

    /// While one exists, no slot is unlinked.
    class Walk {
    public:
        explicit Walk(CompoundCommandRep& rep) noexcept : rep_(rep) { ++rep_.walks_; }

        ~Walk()
        {
            if (--rep_.walks_ == 0)
                rep_.releaseRemovedSlots();
        }

        Walk(Walk const&) = delete;
        Walk& operator=(Walk const&) = delete;

    private:
        CompoundCommandRep& rep_;
    };

    /// The caller destroys `released` once it is done with the list, which a command's destructor may use.
    void drop(typename Slots::iterator slot, Slots& released) noexcept
    {
        if (walks_ > 0)
            slot->removed = true;
        else
            released.splice(released.end(), slots_, slot);
    }

    void releaseRemovedSlots() noexcept
    {
        Slots released;
        for (auto next = slots_.begin(); next != slots_.end();) {
            if (auto const slot = next++; slot->removed)
                drop(slot, released);
        }
    }

    Slots slots_;
    std::atomic<bool> stopOnFailure_ = false;
    bool const ordered_;
    unsigned walks_ = 0;
};

/// A handle on a `CompoundCommandRep`, which describes the operations. On a handle that isn't valid they do nothing and
/// report false.
template <class Ctx = NoCtx, class Traits = ThreadSafetyTraits::ThreadSafe>
class CompCmd : public Cmd<Ctx, Traits>, public DefaultPoolBase<CompCmd<Ctx, Traits>> {
public:
    using Command = Cmd<Ctx, Traits>;
    using CompoundRep = CompoundCommandRep<Ctx, Traits>;

    /// A new, empty list.
    explicit CompCmd(bool ordered) : Command(new CompoundRep(ordered)) {}

    explicit CompCmd(CompoundRep& rep) noexcept : Command(&rep) {}

    /// A pointer would be taken for `ordered`.
    template <class T>
    explicit CompCmd(T*) = delete;

    void add(Command const& command, unsigned long priority)
    {
        if (this->isValid())
            rep().add(command, priority);
    }

    bool remove(Command const& command) { return this->isValid() && rep().remove(command); }

    void flush()
    {
        if (this->isValid())
            rep().flush();
    }

    bool stopOnFailure() const { return this->isValid() && rep().stopOnFailure(); }

    void stopOnFailure(bool stop)
    {
        if (this->isValid())
            rep().stopOnFailure(stop);
    }

    /// A handle that isn't valid gives its like.
    [[nodiscard]] CompCmd clone() const { return this->isValid() ? CompCmd(*rep().clone()) : *this; }

private:
    CompoundRep& rep() const noexcept { return static_cast<CompoundRep&>(*this->getRep()); }
};

}  // namespace QvDC
