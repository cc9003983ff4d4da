#pragma once

#include "ruv/misc/tasks/Cmd.h"
#include "ruv/misc/tasks/PooledStdAllocator.h"
#include "ruv/misc/tasks/detail/PriorityOrder.h"

#include <cstddef>
#include <iterator>
#include <limits>
#include <list>
#include <stdexcept>
#include <utility>

namespace QvCmdProcessors {

/// Holds commands until some thread executes or discards them.
///
/// A smaller number is a higher priority, so "AtLeast" means numbers up to the bound and "LessThan" numbers above it.
/// Those operations look only at their end of the queue, and stop at the first item there that is out of bounds.
///
/// With `ThreadSafe` any threads may use the queue at once, and each item runs once, on the thread that took it. No
/// lock is held while a command runs, so it may use its queue freely; what it inserts is seen by the running operation.
/// A command's result is ignored. Its exception ends the operation, and leaves the items not yet taken in the queue.
///
/// A command's destructor may use the queue too. But all execute operations except `executeHead` release commands under
/// the lock, and an execute operation started from there throws `std::runtime_error`.
///
/// `Traits` is that of the commands; `ListTraits` decides whether the queue itself is locked.
template <class Traits = QvDC::ThreadSafetyTraits::ThreadSafe, class Ctx = QvDC::NoCtx, class ListTraits = Traits>
class Queue {
public:
    using Command = QvDC::Cmd<Ctx, Traits>;

    struct QueueItem {
        Command command;
        unsigned int priority;
    };

    /// A prioritised queue has its smallest number at the head, and equals in the order of insertion. A plain one is
    /// first in, first out.
    explicit Queue(bool prioritised) : prioritised_(prioritised) {}

    /// Discards what is left, and what the destructors of that insert.
    virtual ~Queue()
    {
        while (!isEmpty())
            flushAll();
    }

    Queue(Queue const&) = delete;
    Queue& operator=(Queue const&) = delete;

    void insert(Command command, unsigned int priority)
    {
        Items added;
        added.push_back({std::move(command), priority});
        ScopedLock const held(lock_);
        items_.splice(placeFor(priority), added);
    }

    /// Always false, whether or not a command ran.
    bool executeHead(Ctx& context)
    {
        Items taken;
        if (takeNext(kAll, taken))
            taken.front().command.execute(context);
        return false;
    }

    void executeAll(Ctx& context) { execute(kAll, context); }
    void executePriorityAtLeast(unsigned int bound, Ctx& context) { execute({eEnd::head, bound}, context); }
    void executePriorityLessThan(unsigned int bound, Ctx& context) { execute({eEnd::tail, bound}, context); }

    /// The same, with a default context made for the call.
    bool executeHead()
    {
        Ctx context{};
        return executeHead(context);
    }
    void executeAll() { executeWithDefaultContext(kAll); }
    void executePriorityAtLeast(unsigned int bound) { executeWithDefaultContext({eEnd::head, bound}); }
    void executePriorityLessThan(unsigned int bound) { executeWithDefaultContext({eEnd::tail, bound}); }

    /// These discard, without executing them, the items that the matching execute operation would take.
    void flushHead() { flush(kAll, 1); }
    void flushAll() { flush(kAll); }
    void flushPriorityAtLeast(unsigned int bound) { flush({eEnd::head, bound}); }
    void flushPriorityLessThan(unsigned int bound) { flush({eEnd::tail, bound}); }

    [[nodiscard]] bool isEmpty() const { return size() == 0; }

    [[nodiscard]] std::size_t size() const
    {
        ScopedLock const held(lock_);
        return items_.size();
    }

private:
    using Items = std::list<QueueItem, Qv::PooledStdAllocator<QueueItem>>;

    enum class eEnd { head, tail };

    /// The items at the head whose number is at most `bound`, or those at the tail whose number is above it.
    struct Selection {
        eEnd end;
        unsigned int bound;
    };

    static constexpr Selection kAll{eEnd::head, std::numeric_limits<unsigned int>::max()};

    auto placeFor(unsigned int priority)
    {
        auto const priorityOf = [](QueueItem const& item) { return item.priority; };
        return prioritised_ ? QvDC::detail::placeInPriorityOrder(items_, priority, priorityOf) : items_.end();
    }

    /// Moves the next selected item, if there is one, to the end of `taken`. The caller holds the lock.
    bool unlinkNext(Selection selection, Items& taken) noexcept
    {
        if (items_.empty())
            return false;
        bool const fromHead = selection.end == eEnd::head;
        auto const item = fromHead ? items_.begin() : std::prev(items_.end());
        if (fromHead ? item->priority > selection.bound : item->priority <= selection.bound)
            return false;
        taken.splice(taken.end(), items_, item);
        return true;
    }

    /// Releases the item in `taken`, which has run, and puts the next one there.
    bool takeNext(Selection selection, Items& taken)
    {
        Items spent = std::exchange(taken, {});  // Its node goes back to the pool after the lock is left.
        ScopedLock const held(lock_);
        if (busy_)
            throw std::runtime_error("Recusive access to lock forbidden.");
        if (!spent.empty()) {
            busy_ = ListTraits::kLocks;
            spent.front().command = {};
            busy_ = false;
        }
        return unlinkNext(selection, taken);
    }

    void execute(Selection selection, Ctx& context)
    {
        Items taken;
        while (takeNext(selection, taken))
            taken.front().command.execute(context);
    }

    void executeWithDefaultContext(Selection selection)
    {
        Ctx context{};
        execute(selection, context);
    }

    void flush(Selection selection, std::size_t limit = std::numeric_limits<std::size_t>::max())
    {
        Items discarded;  // Released last, when the list is whole again and the lock is left.
        ScopedLock const held(lock_);
        while (discarded.size() < limit && unlinkNext(selection, discarded)) {
        }
    }

    [[no_unique_address]] mutable typename ListTraits::Lock lock_;
    bool busy_ = false;  // An execute operation is releasing a command under the lock.
    Items items_;
    bool const prioritised_;
};

}  // namespace QvCmdProcessors
