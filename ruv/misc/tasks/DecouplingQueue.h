#pragma once

#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/tasks/ThreadExceptions.h"
#include "ruv/misc/tasks/detail/LeavingWorkers.h"
#include "ruv/misc/tasks/detail/QueueLifeline.h"
#include "ruv/platform/base/Shutdown.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iThreadManager.h"

#include <algorithm>
#include <array>
#include <deque>
#include <typeinfo>

namespace Qv::detail {

/// "DQ<", the type's name and ">".
WispenString<char> defaultQueueName(std::type_info const& itemType);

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
class DecouplingQueue : public Qv::InternalRefCount {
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

template <class T>
DecouplingQueue<T>::DecouplingQueue(unsigned threadCount, iThread::ePriority priority, int affinity, unsigned stackSize,
                                    Decoupler* owner, unsigned timeoutMs)
    : DecouplingQueue(eHolder::maker, threadCount, priority, affinity, stackSize, owner, timeoutMs)
{
    ScopedLock const held(lifeline_->lock);
    startWorkers();
}

template <class T>
DecouplingQueue<T>::DecouplingQueue(eHolder holder, unsigned threadCount, iThread::ePriority priority, int affinity,
                                    unsigned stackSize, Decoupler* owner, unsigned timeoutMs)
    : lifeline_(owner->lifeline_), owner_(owner), holder_(holder), threadCount_(std::min(threadCount, kMaxThreads)),
      priority_(priority), affinity_(affinity), stackSize_(stackSize), timeoutMs_(timeoutMs),
      workEvent_(OS().threads().createEvent(iThreadEvent::eReset::automatic, iThreadEvent::eState::clear)),
      stopEvent_(OS().threads().createEvent(iThreadEvent::eReset::manual, iThreadEvent::eState::clear))
{
}

template <class T>
DecouplingQueue<T>::~DecouplingQueue()
{
    std::vector<Qv::Ptr<iThread>> dismissed;
    {
        ScopedLock const held(lifeline_->lock);
        dismissed = dismissWorkers();
    }
    for (Qv::Ptr<iThread> const& thread : dismissed)
        thread->wait(kWaitForever);
}

template <class T>
bool DecouplingQueue<T>::pushBack(Qv::Ptr<T> const& item)
{
    ScopedLock const held(lifeline_->lock);
    items_.push_back(item);
    return sleepers_ != 0;
}

template <class T>
bool DecouplingQueue<T>::pushFront(Qv::Ptr<T> const& item)
{
    ScopedLock const held(lifeline_->lock);
    items_.push_front(item);
    return sleepers_ != 0;
}

template <class T>
Qv::Ptr<T> DecouplingQueue<T>::remove(T const& item)
{
    ScopedLock const held(lifeline_->lock);
    auto const place = std::find(items_.begin(), items_.end(), &item);
    if (place == items_.end())
        return nullptr;
    Qv::Ptr<T> removed = std::move(*place);
    items_.erase(place);
    return removed;
}

template <class T>
auto DecouplingQueue<T>::removeAll() -> Items
{
    ScopedLock const held(lifeline_->lock);
    return std::exchange(items_, {});
}

template <class T>
bool DecouplingQueue<T>::empty() const
{
    ScopedLock const held(lifeline_->lock);
    return items_.empty();
}

template <class T>
auto DecouplingQueue<T>::items() const -> Items
{
    ScopedLock const held(lifeline_->lock);
    return items_;
}

template <class T>
Qv::Ptr<T> DecouplingQueue<T>::find(WispenString<char> const& id) const
{
    ScopedLock const held(lifeline_->lock);
    auto const place =
        std::find_if(items_.begin(), items_.end(), [&](Qv::Ptr<T> const& item) { return item->getID() == id; });
    return place != items_.end() ? *place : nullptr;
}

template <class T>
void DecouplingQueue<T>::startWorkers()
{
    for (unsigned i = 0; i < threadCount_; ++i)
        startWorker();
}

/// False when the thread can't be made.
template <class T>
bool DecouplingQueue<T>::startWorker()
{
    threads_.reserve(threadCount_);  // A thread that has started must not get lost.
    auto const thread = OS().threads().createThread({.function = decoupledThread,
                                                     .argument = this,
                                                     .stackSize = stackSize_,
                                                     .name = owner_->name_,
                                                     .exceptionHandler = threadExceptionHandler});
    if (!thread) {
        LogBoth("Failed to create thread (%s)\n", owner_->name_.c_str());
        return false;
    }
    threads_.push_back(thread);
    ++sleepers_;
    if (!thread->setPriority(priority_))
        LogBoth("Failed to set process priority (%s)\n", owner_->name_.c_str());
    thread->setAffinity(affinity_);
    return true;
}

/// Tells the workers to end once the list is empty, and gives those that hadn't been told before.
template <class T>
std::vector<Qv::Ptr<iThread>> DecouplingQueue<T>::dismissWorkers()
{
    isRunning_ = false;
    stopEvent_->set();
    signalWork();  // Those that await resumption hear nothing else. Each passes it on.
    return std::exchange(threads_, {});
}

template <class T>
iThread::eExecRC DecouplingQueue<T>::decoupledThread(void* queue)
{
    auto* const self = static_cast<DecouplingQueue*>(queue);
    // A worker that stops its own queue outlives the owner's hold on it.
    Qv::Ptr<DecouplingQueue> const keptAlive = self->holder_ == eHolder::owner ? self : nullptr;
    self->work();
    return iThread::eExecRC::ok;
}

template <class T>
void DecouplingQueue<T>::work()
{
    std::array const events{workEvent_, stopEvent_};
    Qv::Ptr<T> item;
    for (eTurn turn = eTurn::sleep; turn != eTurn::leave; turn = nextTurn(turn, item)) {
        if (turn == eTurn::despatch) {
            owner_->despatch(item);
            item.decRef();
        } else if (turn == eTurn::sleep) {
            OS().threads().waitForAny(events, timeoutMs_);
        } else {
            workEvent_->wait(timeoutMs_);  // The stop event may be set, and would end every wait at once.
        }
    }
    signalWork();  // Another may still await resumption.
}

/// Looking at the list, taking an item and telling the owner are one step, so an item is never nowhere.
template <class T>
auto DecouplingQueue<T>::nextTurn(eTurn last, Qv::Ptr<T>& item) -> eTurn
{
    bool wakesAnother = false;
    lifeline_->lock.giveWay();
    {
        ScopedLock const held(lifeline_->lock);
        if (last != eTurn::despatch) {
            --sleepers_;
            wakeIsPending_ = false;
        }
        if (eTurn const turn = chooseTurn(); turn != eTurn::despatch) {
            sleepers_ += turn != eTurn::leave;
            return turn;
        }
        item = std::move(items_.front());
        items_.pop_front();
        owner_->itemTaken(item);
        wakesAnother = sleepers_ != 0 && (!items_.empty() || !isRunning_);
    }
    if (wakesAnother)
        signalWork();  // Several signals may have merged into the one that woke this worker.
    return eTurn::despatch;
}

template <class T>
auto DecouplingQueue<T>::chooseTurn() const -> eTurn
{
    if (!lifeline_->ownerIsAlive)
        return eTurn::leave;
    if (items_.empty())
        return isRunning_ ? eTurn::sleep : eTurn::leave;
    if (holder_ != eHolder::owner)
        return eTurn::despatch;
    owner_->queueLockIsHeld();
    return owner_->suspensions_ != 0 ? eTurn::awaitResumption : eTurn::despatch;
}

template <class T>
void DecouplingQueue<T>::Decoupler::init(unsigned threadCount, iThread::ePriority priority, unsigned affinity,
                                         unsigned stackSize, unsigned shutdownOrder, unsigned timeoutMs)
{
    for (;; stopWorkers()) {
        ScopedLock const held(queueLock());
        if (queue_)
            continue;

        Shutdown::removeCallback(shutdownCallback_);
        shutdownCallback_ = Qv::makePtr<Shutdown::MethodCallback<Decoupler>>(this, &Decoupler::shutDownForGood);
        Shutdown::addCallback(shutdownCallback_, static_cast<int>(shutdownOrder));

        queue_ = new DecouplingQueue(eHolder::owner, threadCount, priority, static_cast<int>(affinity), stackSize, this,
                                     timeoutMs);
        queue_->ownersLockIsHeld();
        queue_->startWorkers();
        return;
    }
}

template <class T>
void DecouplingQueue<T>::Decoupler::stopWorkers()
{
    {
        ScopedLock const held(queueLock());
        ++stops_;
    }
    Items undespatched;
    while (!releaseQueueIfDrained(undespatched))
        leaving_.join();
    {
        ScopedLock const held(queueLock());
        --stops_;
    }
    if (!undespatched.empty())
        itemsLeftOver(undespatched);
}

template <class T>
void DecouplingQueue<T>::Decoupler::endOwnership()
{
    stopWorkers();
    ScopedLock const held(queueLock());
    lifeline_->ownerIsAlive = false;
    Shutdown::removeCallback(shutdownCallback_);
}

/// What the shutdown service calls. The owner may be gone when `shutdown` returns.
template <class T>
void DecouplingQueue<T>::Decoupler::shutDownForGood(Shutdown::eExitType type)
{
    {
        ScopedLock const held(queueLock());
        isClosed_ = true;
    }
    shutdown(type);
}

/// One step of a stop. False when there are workers to wait for first. The items that are left over go to the caller,
/// to be released where no lock is held.
template <class T>
bool DecouplingQueue<T>::Decoupler::releaseQueueIfDrained(Items& undespatched)
{
    ScopedLock const held(queueLock());
    if (queue_) {
        queue_->ownersLockIsHeld();
        leaving_.add(queue_->dismissWorkers());
    }
    if (leaving_.anyToJoin())
        return false;
    if (!queue_)
        return true;

    // Items that arrived after the last worker had looked, or that wait behind the calling one, get a worker of their
    // own.
    queue_->ownersLockIsHeld();
    if (!queue_->items_.empty() && queue_->threadCount_ != 0 && queue_->startWorker()) {
        leaving_.add(queue_->dismissWorkers());
        return false;
    }
    undespatched = std::exchange(queue_->items_, {});
    queue_.decRef();
    return true;
}
