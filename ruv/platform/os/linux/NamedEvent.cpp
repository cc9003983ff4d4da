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

/// A `Monitor` for shared memory. It sleeps on a futex, since a condition variable is left stuck by a waiter that dies.
class SharedMonitor {
public:
    SharedMonitor()
    {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
        pthread_mutex_init(&mutex_, &attributes);
        pthread_mutexattr_destroy(&attributes);
    }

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
        setLocked();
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
        if (isSet_) {
            if (waiter.offer(index) && !manual_)
                isSet_ = false;
        } else if (awaitRelease(waiter, deadline) && !waiter.offer(index) && !manual_) {
            setLocked();  // The waiter took another event, so this set goes to somebody else.
        }
    }

    /// Makes `serve` see that its wait is over.
    void interrupt()
    {
        ScopedLock const held(monitor_);
        monitor_.notifyAll();
    }

private:
    void setLocked()
    {
        if (!manual_ && grants_ < blocked_)
            ++grants_;
        else
            isSet_ = true;
        ++generation_;
        monitor_.notifyAll();
    }

    bool awaitRelease(Waiter& waiter, Deadline const& deadline)
    {
        std::uint32_t const joinedIn = generation_;
        auto const isReleased = [&] { return generation_ != joinedIn && (manual_ || grants_ > 0); };

        ++blocked_;
        for (bool inTime = true; inTime && !isReleased() && !waiter.isOver();)
            inTime = monitor_.sleepUntil(deadline);
        --blocked_;

        bool const released = isReleased();
        if (released && !manual_)
            --grants_;
        return released;
    }

    SharedMonitor monitor_;
    bool manual_;
    bool isSet_;
    std::uint32_t generation_ = 0;  // Counts the sets: a waiter is released only by one that came after it.
    std::uint32_t blocked_ = 0;
    std::uint32_t grants_ = 0;  // Automatic sets that are meant for blocked waiters, who haven't woken yet.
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
