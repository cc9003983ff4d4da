#pragma once

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/tasks/ThreadExceptions.h"
#include "ruv/misc/tasks/detail/LeavingWorkers.h"
#include "ruv/misc/tasks/detail/QueueLifeline.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

#include <algorithm>
#include <array>
#include <deque>
#include <typeinfo>

namespace Qv::detail {

/// "DQ<", the type's name and ">".
RUV_EXPORT WispenString<char> defaultQueueName(std::type_info const& itemType);

}  // namespace Qv::detail

/// A list of shared items, and the worker threads that take them in order and hand each to the list's owner.
///
/// The owner is a `Decoupler`, which makes the queue and stops it. The list has no lock of its own: it is guarded by
/// the owner's, so that the owner can change the list and its own books in one step. Any thread may use the queue, but
/// an item that is added once the owner has let go of it is never despatched: fetch the queue and add to it in one
/// hold.
///
/// `T` has a `getID()` that gives a `WispenString<char>`.
template <class T>
class RUV_EXPORT DecouplingQueue : public Qv::InternalRefCount {
public:
    class Decoupler;

    using Items = std::deque<Qv::Ptr<T>>;

    static constexpr unsigned kMaxThreads = 16;

    /// Starts at most `kMaxThreads` workers for a list that `owner` serves but doesn't hold, as it does the one from
    /// its `init`. Destroy such a queue before the owner, with no lock held, and not on one of its workers.
    DecouplingQueue(unsigned threadCount, iThread::ePriority priority, int affinity, unsigned stackSize,
                    Decoupler* owner, unsigned timeoutMs);

    /// Waits for any workers that are left, which first despatch what is waiting.
    ~DecouplingQueue() override;

    // Adding wakes nobody, so that the owner can announce the item first. Each gives whether a worker is asleep, and so
    // has to be woken by `signalWork`.
    [[nodiscard]] bool pushBack(Qv::Ptr<T> const& item);
    [[nodiscard]] bool pushFront(Qv::Ptr<T> const& item);

    /// Wakes a worker. One that leaves items behind wakes the next.
    void signalWork()
    {
        if (!wakeIsPending_.exchange(true))
            workEvent_->set();
    }

    // What is taken out goes to the caller, to be released where no lock is held.

    /// Null when that very object isn't waiting.
    [[nodiscard]] Qv::Ptr<T> remove(T const& item);
    [[nodiscard]] Items removeAll();

    bool empty() const;
    [[nodiscard]] Items items() const;

    /// The first item with that id, or null.
    [[nodiscard]] Qv::Ptr<T> find(WispenString<char> const& id) const;

    /// Whether an item with the same id is waiting.
    bool isQueued(Qv::Ptr<T> const& item) const { return static_cast<bool>(find(item->getID())); }

private:
    /// What a worker is to do next.
    enum class eTurn { despatch, sleep, awaitResumption, leave };

    /// Who stops the workers: the owner, or the destructor.
    enum class eHolder { owner, maker };

    /// Starts no workers.
    DecouplingQueue(eHolder holder, unsigned threadCount, iThread::ePriority priority, int affinity, unsigned stackSize,
                    Decoupler* owner, unsigned timeoutMs);

    void startWorkers() RUV_REQUIRES(lifeline_->lock);
    bool startWorker() RUV_REQUIRES(lifeline_->lock);
    std::vector<Qv::Ptr<iThread>> dismissWorkers() RUV_REQUIRES(lifeline_->lock);

    static iThread::eExecRC decoupledThread(void* queue);
    void work();
    eTurn nextTurn(eTurn last, Qv::Ptr<T>& item);
    eTurn chooseTurn() const RUV_REQUIRES(lifeline_->lock);

    /// The queue's side of `queueLockIsHeld`: the owner calls this while it holds its own lock.
    void ownersLockIsHeld() const RUV_ASSERT_CAPABILITY(lifeline_->lock) {}

    Qv::Ptr<Qv::detail::QueueLifeline> const lifeline_;
    Decoupler* const owner_;
    eHolder const holder_;
    unsigned const threadCount_;
    iThread::ePriority const priority_;
    int const affinity_;
    unsigned const stackSize_;
    unsigned const timeoutMs_;
    Qv::Ptr<iThreadEvent> const workEvent_;
    Qv::Ptr<iThreadEvent> const stopEvent_;
    std::atomic<bool> wakeIsPending_ = false;  // A worker has been signalled, and has yet to look at the list.

    Items items_ RUV_GUARDED_BY(lifeline_->lock);
    std::vector<Qv::Ptr<iThread>> threads_ RUV_GUARDED_BY(lifeline_->lock);  // Those not yet dismissed.
    // The workers that won't look at the list until they are woken.
    unsigned sleepers_ RUV_GUARDED_BY(lifeline_->lock) = 0;
    bool isRunning_ RUV_GUARDED_BY(lifeline_->lock) = true;
};

/// The owner of a `DecouplingQueue`. The workers call its virtual functions, so the destructor of the most derived
/// class must begin with `stopWorkers()`.
template <class T>
class DecouplingQueue<T>::Decoupler {
public:
    /// The name is that of the threads. An empty one becomes "DQ<T>".
    explicit Decoupler(WispenString<char> const& name = {})
        : name_(name.empty() ? Qv::detail::defaultQueueName(typeid(T)) : name)
    {
    }

    virtual ~Decoupler() { endOwnership(); }

    Decoupler(Decoupler const&) = delete;
    Decoupler& operator=(Decoupler const&) = delete;

    /// Makes the queue and at most `kMaxThreads` workers, and registers `shutdown` at the order. An earlier queue is
    /// stopped and an earlier registration removed. The lock may be held only when there is no earlier queue.
    void init(unsigned threadCount, iThread::ePriority priority, unsigned affinity, unsigned stackSize,
              unsigned shutdownOrder, unsigned timeoutMs);

    /// Runs on a worker, with no lock held. An exception goes to `threadExceptionHandler`, and ends that worker.
    virtual void despatch(Qv::Ptr<T>& item) = 0;

    /// What the shutdown service calls.
    virtual void shutdown(Shutdown::eExitType) { stopWorkers(); }

protected:
    /// No item leaves the owner's queue for a worker while one of these lives. Its thread must not stop them meanwhile.
    class [[nodiscard]] Suspension {
    public:
        explicit Suspension(Decoupler& owner) : owner_(owner)
        {
            ScopedLock const held(owner_.queueLock());
            ++owner_.suspensions_;
        }

        ~Suspension()
        {
            ScopedLock const held(owner_.queueLock());
            if (--owner_.suspensions_ == 0 && owner_.queue_)
                owner_.queue_->signalWork();
        }

        Suspension(Suspension const&) = delete;
        Suspension& operator=(Suspension const&) = delete;

    private:
        Decoupler& owner_;
    };

    /// Returns when every item has been despatched, also those that arrive meanwhile, and the workers have ended. Only
    /// then is the queue let go of; one without threads hands its items to `itemsLeftOver`. The lock must not be held.
    /// An owner that adds only while `refusesWork()` is false gets no more items once the stop has begun, so it ends.
    ///
    /// Any threads may call it at once. A worker that does so waits neither for itself nor for another that does.
    void stopWorkers();

    /// Stops the workers for good, and tells all who hold the lifeline. For a destructor whose fields they would use.
    void endOwnership();

    /// Called on the worker, in the same hold of the lock in which the item left the list. `despatch` follows.
    virtual void itemTaken(Qv::Ptr<T> const&) {}

    /// Called with no lock held, at the end of a stop, with the items that were never despatched: only a queue without
    /// threads, or one that couldn't make a thread at its stop, leaves any.
    virtual void itemsLeftOver(Items const&) {}

    /// Whether a stop is under way, or the shutdown service has called `shutdown`, after which it stays true. Only
    /// under the lock.
    bool refusesWork() const noexcept RUV_REQUIRES(lifeline_->lock) { return stops_ != 0 || isClosed_; }

    Qv::detail::BriefLock& queueLock() const noexcept RUV_RETURN_CAPABILITY(lifeline_->lock) { return lifeline_->lock; }
    Qv::Ptr<Qv::detail::QueueLifeline> const& lifeline() const noexcept { return lifeline_; }

    /// Tells the analysis that the lock is held where the holder took it by another way, through its queue or its
    /// lifeline, which the analysis can't see is the same lock.
    void queueLockIsHeld() const RUV_ASSERT_CAPABILITY(lifeline_->lock) {}

    /// Null before `init` and after a stop. Only under the lock.
    DecouplingQueue* currentQueue() const noexcept RUV_REQUIRES(lifeline_->lock) { return queue_.get(); }

private:
    friend class DecouplingQueue;

    bool releaseQueueIfDrained(Items& undespatched);
    void shutDownForGood(Shutdown::eExitType type);

    Qv::Ptr<Qv::detail::QueueLifeline> const lifeline_ = Qv::makePtr<Qv::detail::QueueLifeline>();
    WispenString<char> const name_;

    Qv::Ptr<DecouplingQueue> queue_ RUV_GUARDED_BY(lifeline_->lock);
    Qv::Ptr<Shutdown::iCallback> shutdownCallback_ RUV_GUARDED_BY(lifeline_->lock);
    Qv::detail::LeavingWorkers leaving_{lifeline_->lock};
    unsigned suspensions_ RUV_GUARDED_BY(lifeline_->lock) = 0;
    unsigned stops_ RUV_GUARDED_BY(lifeline_->lock) = 0;  // Those under way.
    bool isClosed_ RUV_GUARDED_BY(lifeline_->lock) = false;
};

#include "ruv/misc/tasks/detail/DecouplingQueueDefinitions.h"
