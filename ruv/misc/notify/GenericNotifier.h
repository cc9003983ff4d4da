#pragma once

#include "ruv/misc/core/Identified.h"
#include "ruv/misc/notify/Callback.h"
#include "ruv/misc/notify/NotifierBase.h"
#include "ruv/misc/notify/NotifyMsgTypeDictionary.h"
#include "ruv/misc/notify/detail/StampIndex.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <utility>

/// Tells listeners about events of type `T`.
///
///     guard_ = notifier.addListener([this](Event const& event) { return redraw(event); }, changedType);
///     notifier.issueNotification(Event{...}, changedType);
///
/// Types come from `NotifyMsgTypeDictionary`. A listener hears an event when the two have the same type, or when either
/// has `NotifyMsgTypeDictionary::wildcardId`. What it returns is ignored.
///
/// A delivery runs on the issuing thread, in the order of registration, and allocates nothing. Any thread may use the
/// notifier, but the others wait for the whole of a delivery. So once a guard's release has returned, its listener
/// isn't running on another thread; and a listener must never wait for a thread that is about to use the same notifier.
///
/// During a delivery a listener may
/// - register a listener, which is first called by a delivery that starts after the outermost one has ended;
/// - release any guard, also its own. That listener is never called again, and its callback is released when the
///   outermost delivery ends;
/// - issue another event. That reaches all its listeners at once, and then the outer delivery goes on;
/// - throw. The listeners after it miss the event, the notifier stays in order, and the issuer gets the exception.
///
/// It must not destroy the notifier. Guards may outlive the notifier, and a callback may own guards of it.
template <class T>
class GenericNotifier : public NotifierBase {
public:
    using Callback = iCallbackBase<int, T>;

    /// One registration. Its stamp is new, and its callback must not be null.
    class Client : public Identified {
    public:
        enum class eState : std::int32_t {
            active = 0,
            addedDuringDelivery = 1,
            removedDuringDelivery = 2,
        };

        Client(Qv::Ptr<Callback> const& listener, int messageType) : callback(listener), type(messageType) {}

        /// Whether an event of that type is to reach the callback now.
        bool typeMatch(int issuedType) const
        {
            return state == eState::active && (type == issuedType || type == kWildcard || issuedType == kWildcard);
        }

        Qv::Ptr<Callback> callback;
        int type;
        eState state = eState::active;
    };

    GenericNotifier() = default;

    /// Releases the callbacks, and tells nobody.
    ~GenericNotifier() override { detachGuards(); }

    // The listener stays registered for as long as the guard is held. When these throw, nothing is registered.

    [[nodiscard]] Qv::Ptr<Qv::Guard> registerNotification(Qv::Ptr<Callback> const& callback, int type)
    {
        Records added;
        added.emplace_back(callback, type);
        return adopt(added);
    }

    [[nodiscard]] Qv::Ptr<Qv::Guard> addListener(Qv::Ptr<Callback> const& callback, int type)
    {
        return registerNotification(callback, type);
    }

    [[nodiscard]] Qv::Ptr<Qv::Guard> addListener(std::function<int(T const&)> const& function, int type)
    {
        return registerNotification(new FunctionCallback<T, int>(function), type);
    }

    /// Registers a copy of the record, stamp and all.
    [[nodiscard]] Qv::Ptr<Qv::Guard> registerInternal(Client const& client)
    {
        Records added{client};
        return adopt(added);
    }

    using NotifierBase::deregisterNotification;

    /// Of several registrations with one stamp, ends the earliest.
    void deregisterNotification(IdStamp const& stamp) override;

    virtual void issueNotification(T const& event, int type) const;

    void call(T const& event, int type) const { issueNotification(event, type); }

    /// Whether an event of that type would reach anybody. For the wildcard, the same as `hasClients()`.
    bool anyListeners(int type) const;

    // These two take no lock, and include what was added or removed during a delivery that is still running.

    bool hasClients() const noexcept { return count_.load(std::memory_order_relaxed) != 0; }

    /// Only the low 16 bits of the count, so 0 doesn't mean that nobody listens.
    std::uint16_t numClients() const noexcept
    {
        return static_cast<std::uint16_t>(count_.load(std::memory_order_relaxed));
    }

private:
    using eState = typename Client::eState;
    using Records = std::list<Client>;

    struct Place {
        typename Records::iterator record;
        std::uint64_t serial;  // Rises along the list.
    };

    using Index = Qv::detail::StampIndex<Place>;
    using IndexEntry = typename Index::Entry;

    class Delivery;

    static constexpr int kWildcard = NotifyMsgTypeDictionary::wildcardId;

    Qv::Ptr<Qv::Guard> adopt(Records& added);
    IndexEntry* findEarliest(IdStamp const& stamp);
    IndexEntry* placeOf(typename Records::iterator record) const noexcept;
    void applyDeferredChanges(Records& removed) const noexcept;

    // Releasing a callback can run any code, even the notifier's destructor. So a record is never destroyed in the
    // list: it moves to a local one, `removed`, which dies when the operation has nothing more to do.
    void unlink(IndexEntry* place, Records& removed) const noexcept;

    mutable unsigned depth_ = 0;
    mutable bool hasDeferredChanges_ = false;
    mutable Records clients_;
    mutable Index index_;
    mutable std::atomic<std::size_t> count_ = 0;
    std::uint64_t nextSerial_ = 0;
};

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
