#pragma once

// The template bodies of `GenericNotifier`, kept out of its header so that the header reads as the contract. Only
// notify/GenericNotifier.h includes this, at its end.

/// Holds the lock and one level of the depth. The outermost one ends by making the deferred changes.
template <class T>
class GenericNotifier<T>::Delivery {
public:
    explicit Delivery(GenericNotifier const& notifier) : notifier_(notifier), held_(notifier.notifierLock())
    {
        ++notifier_.depth_;
    }

    ~Delivery()
    {
        if (--notifier_.depth_ == 0 && notifier_.hasDeferredChanges_)
            notifier_.applyDeferredChanges(removed_);
    }

private:
    GenericNotifier const& notifier_;
    Records removed_;  // Outlives the hold on the lock.
    ScopedLock<CriticalSection> const held_;
};

template <class T>
void GenericNotifier<T>::deregisterNotification(IdStamp const& stamp)
{
    Records removed;
    ScopedLock const held(notifierLock());
    IndexEntry* const place = findEarliest(stamp);
    if (!place)
        return;
    if (depth_ == 0) {
        unlink(place, removed);
    } else {
        place->value.record->state = eState::removedDuringDelivery;
        hasDeferredChanges_ = true;
    }
}

template <class T>
void GenericNotifier<T>::issueNotification(T const& event, int type) const
{
    Delivery const delivery(*this);
    for (Client const& client : clients_) {
        if (client.typeMatch(type))
            client.callback->execute(event);
    }
}

template <class T>
bool GenericNotifier<T>::anyListeners(int type) const
{
    ScopedLock const held(notifierLock());
    return std::any_of(clients_.begin(), clients_.end(),
                       [type](Client const& client) { return type == kWildcard || client.typeMatch(type); });
}

/// Moves the one record of `added` to the end of the list, after all that can fail. The guard is made last: were it
/// to die on a failure, it would end another registration of the same stamp.
template <class T>
Qv::Ptr<Qv::Guard> GenericNotifier<T>::adopt(Records& added)
{
    auto const record = added.begin();
    ScopedLock const held(notifierLock());
    index_.insert(record->id(), Place{record, nextSerial_});
    Qv::Ptr<Qv::Guard> guard;
    try {
        guard = new CallbackGuard(*this, record->id());
    } catch (...) {
        index_.erase(placeOf(record));
        throw;
    }
    ++nextSerial_;
    if (depth_ != 0) {
        record->state = eState::addedDuringDelivery;
        hasDeferredChanges_ = true;
    }
    clients_.splice(clients_.end(), added);
    count_.store(clients_.size(), std::memory_order_relaxed);
    return guard;
}

/// Prefers a record that isn't yet marked as removed, so that two guards of one stamp end two registrations.
template <class T>
auto GenericNotifier<T>::findEarliest(IdStamp const& stamp) -> IndexEntry*
{
    auto const rank = [](Place const& place) {
        return std::pair(place.record->state == eState::removedDuringDelivery, place.serial);
    };
    return index_.first(stamp, [&](Place const& a, Place const& b) { return rank(a) < rank(b); });
}

template <class T>
auto GenericNotifier<T>::placeOf(typename Records::iterator record) const noexcept -> IndexEntry*
{
    return index_.find(record->id(), [record](Place const& place) { return place.record == record; });
}

template <class T>
void GenericNotifier<T>::applyDeferredChanges(Records& removed) const noexcept
{
    for (auto next = clients_.begin(); next != clients_.end();) {
        auto const record = next++;
        if (record->state == eState::removedDuringDelivery)
            unlink(placeOf(record), removed);
        else
            record->state = eState::active;
    }
    hasDeferredChanges_ = false;
}

template <class T>
void GenericNotifier<T>::unlink(IndexEntry* place, Records& removed) const noexcept
{
    removed.splice(removed.end(), clients_, place->value.record);
    index_.erase(place);
    count_.store(clients_.size(), std::memory_order_relaxed);
}
