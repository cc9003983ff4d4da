#include "ruv/platform/os/linux/NamedEvent.h"

#include "ruv/platform/os/linux/SharedBlock.h"
#include "ruv/platform/os/linux/WaitableEvent.h"

#include <cerrno>
#include <climits>
#include <thread>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Qv::Platform {
namespace {

/// Makes a mutex that the processes which share its memory can use, and that tells the next one to lock it when its
/// holder has died.
void initialiseRobustMutex(pthread_mutex_t& mutex)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

/// A `Monitor` for shared memory. It sleeps on a futex, since a condition variable is left stuck by a waiter that dies.
class SharedMonitor {
public:
    SharedMonitor() { initialiseRobustMutex(mutex_); }

    void enter()
    {
        if (pthread_mutex_lock(&mutex_) == EOWNERDEAD)
            pthread_mutex_consistent(&mutex_);
    }

    void leave() { pthread_mutex_unlock(&mutex_); }

    void notifyAll()
    {
        ++notifications_;
        syscall(SYS_futex, &notifications_, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
    }

    /// False when the deadline has passed.
    bool sleepUntil(Deadline const& deadline)
    {
        if (deadline.isImmediate())
            return false;
        std::uint32_t const seen = notifications_;
        leave();
        bool const inTime = syscall(SYS_futex, &notifications_, FUTEX_WAIT_BITSET, seen, deadline.time(), nullptr,
                                    FUTEX_BITSET_MATCH_ANY) == 0 ||
                            errno != ETIMEDOUT;
        enter();
        return inTime;
    }

private:
    pthread_mutex_t mutex_;
    std::uint32_t notifications_ = 0;
};

/// A waiter's place in a `SharedState`. While it waits, the waiter holds the place's robust mutex, so that the place
/// shows when its process has died.
class WaiterSlot {
public:
    WaiterSlot() { initialiseRobustMutex(presence_); }

    bool isFree() const { return ticket_ == 0; }
    std::uint64_t ticket() const { return ticket_; }
    bool isGranted() const { return granted_; }
    void grant() { granted_ = true; }

    /// The caller holds the state's monitor. Nobody holds the mutex of a free place, so there is no need to wait for
    /// it.
    bool occupy(std::uint64_t ticket)
    {
        int const result = pthread_mutex_trylock(&presence_);
        if (result == EOWNERDEAD)
            pthread_mutex_consistent(&presence_);
        else if (result != 0)
            return false;
        ticket_ = ticket;
        granted_ = false;
        return true;
    }

    /// By the thread that occupied it.
    void vacate()
    {
        ticket_ = 0;
        granted_ = false;
        pthread_mutex_unlock(&presence_);
    }

    /// Frees the place when its waiter has died, and tells whether it had.
    bool releaseIfAbandoned()
    {
        int const result = pthread_mutex_trylock(&presence_);
        if (result == EBUSY)
            return false;
        if (result == EOWNERDEAD)
            pthread_mutex_consistent(&presence_);
        if (result == 0 || result == EOWNERDEAD) {
            pthread_mutex_unlock(&presence_);
        } else {
            pthread_mutex_destroy(&presence_);
            initialiseRobustMutex(presence_);
        }
        ticket_ = 0;
        return true;
    }

private:
    pthread_mutex_t presence_;
    std::uint64_t ticket_ = 0;  // 0 while the place is free; else the order in which its waiter came.
    bool granted_ = false;
};

/// The event as it lies in shared memory.
class SharedState {
public:
    SharedState(iThreadEvent::eReset reset, iThreadEvent::eState initial)
        : manual_(reset == iThreadEvent::eReset::manual), isSet_(initial == iThreadEvent::eState::set)
    {
    }

    void set()
    {
        ScopedLock const held(monitor_);
        deliver(1 + releaseAbandonedSlots());
    }

    void reset()
    {
        ScopedLock const held(monitor_);
        isSet_ = false;
    }

    /// Offers `index` to the waiter if the event is set before the deadline, and before that wait is over.
    void serve(Waiter& waiter, std::size_t index, Deadline const& deadline)
    {
        ScopedLock const held(monitor_);
        if (unsigned const lost = releaseAbandonedSlots())
            deliver(lost);
        for (bool inTime = true; !isSet_;) {
            if (!inTime || deadline.isImmediate() || waiter.isOver())
                return;
            if (WaiterSlot* const slot = occupyFreeSlot()) {
                if (awaitGrant(*slot, waiter, deadline) && !waiter.offer(index) && !manual_)
                    deliver(1);  // The waiter took another event, so this set goes to somebody else.
                return;
            }
            // Every place is taken: wait for one to come free, or for the event to be set.
            inTime = monitor_.sleepUntil(deadline);
        }
        if (waiter.offer(index) && !manual_)
            isSet_ = false;
    }

    /// Makes `serve` see that its wait is over.
    void interrupt()
    {
        ScopedLock const held(monitor_);
        monitor_.notifyAll();
    }

private:
    /// Those who come while all places are taken wait for a place or for the event to be set, so automatic sets that
    /// come while none of the placed waiters is left to take them merge, as they do when nobody waits.
    static constexpr std::size_t kMaxWaiters = 64;

    /// Releases waiters, the one that came first for each automatic set, or else leaves the event set.
    void deliver(unsigned sets)
    {
        if (manual_) {
            isSet_ = true;
            for (WaiterSlot& slot : slots_) {
                if (!slot.isFree())
                    slot.grant();
            }
        }
        for (; !manual_ && sets > 0; --sets) {
            WaiterSlot* const first = firstUngranted();
            if (!first) {
                isSet_ = true;
                break;
            }
            first->grant();
        }
        monitor_.notifyAll();
    }

    WaiterSlot* firstUngranted()
    {
        WaiterSlot* first = nullptr;
        for (WaiterSlot& slot : slots_) {
            if (!slot.isFree() && !slot.isGranted() && (!first || slot.ticket() < first->ticket()))
                first = &slot;
        }
        return first;
    }

    /// Frees the places of waiters whose processes have died, and counts the automatic sets that they took with them.
    unsigned releaseAbandonedSlots()
    {
        unsigned lost = 0;
        for (WaiterSlot& slot : slots_) {
            bool const granted = slot.isGranted();
            if (!slot.isFree() && slot.releaseIfAbandoned() && granted && !manual_)
                ++lost;
        }
        return lost;
    }

    WaiterSlot* occupyFreeSlot()
    {
        for (WaiterSlot& slot : slots_) {
            if (slot.isFree() && slot.occupy(lastTicket_ + 1)) {
                ++lastTicket_;
                return &slot;
            }
        }
        return nullptr;
    }

    bool awaitGrant(WaiterSlot& slot, Waiter& waiter, Deadline const& deadline)
    {
        for (bool inTime = true; inTime && !slot.isGranted() && !waiter.isOver();)
            inTime = monitor_.sleepUntil(deadline);
        bool const granted = slot.isGranted();
        slot.vacate();
        monitor_.notifyAll();  // For a waiter that found no free place.
        return granted;
    }

    SharedMonitor monitor_;
    bool manual_;
    bool isSet_;
    std::uint64_t lastTicket_ = 0;
    WaiterSlot slots_[kMaxWaiters];
};

/// A thread can't sleep on a futex and on its own events at once, so another does the former on its behalf.
class RelayWatch final : public WaitableEvent::Watch {
public:
    RelayWatch(SharedState& state, Waiter& waiter, std::size_t index)
        : state_(state), waiter_(waiter),
          relay_([this, index] { state_.serve(waiter_, index, Deadline(kWaitForever)); })
    {
    }

    ~RelayWatch() override
    {
        waiter_.finish(Deadline(0));
        state_.interrupt();
        relay_.join();
    }

private:
    SharedState& state_;
    Waiter& waiter_;
    std::thread relay_;
};

class NamedEvent final : public WaitableEvent {
public:
    explicit NamedEvent(std::unique_ptr<SharedBlock> block)
        : block_(std::move(block)), state_(*static_cast<SharedState*>(block_->data()))
    {
    }

    void set() override { state_.set(); }
    void reset() override { state_.reset(); }

    eWaitResult wait(std::uint32_t timeoutMs) override
    {
        Waiter waiter;
        state_.serve(waiter, 0, Deadline(timeoutMs));
        return waiter.finish(Deadline(0)).result;
    }

    std::unique_ptr<Watch> watch(Waiter& waiter, std::size_t index) override
    {
        state_.serve(waiter, index, Deadline(0));
        return waiter.isOver() ? nullptr : std::make_unique<RelayWatch>(state_, waiter, index);
    }

private:
    std::unique_ptr<SharedBlock> block_;
    SharedState& state_;
};

}  // namespace

Ptr<iThreadEvent> openNamedEvent(std::string_view name, iThreadEvent::eReset reset, iThreadEvent::eState initial)
{
    auto block = SharedBlock::open(std::string("event-").append(name), sizeof(SharedState),
                                   [&](void* memory) { ::new (memory) SharedState(reset, initial); });
    return block ? makePtr<NamedEvent>(std::move(block)) : nullptr;
}

}  // namespace Qv::Platform
