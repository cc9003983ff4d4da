#pragma once

// The template bodies of `DecouplingQueue`, kept out of its header so that the header reads as the contract. Only
// tasks/DecouplingQueue.h includes this, at its end.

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
