#pragma once

#include "ruv/misc/core/Identified.h"
#include "ruv/misc/notify/Callback.h"
#include "ruv/misc/notify/NotifierBase.h"
#include "ruv/misc/notify/NotifyMsgTypeDictionary.h"
#include "ruv/misc/notify/detail/StampIndex.h"
#include "ruv/platform/base/Export.h"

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
class RUV_EXPORT GenericNotifier : public NotifierBase {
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

#include "ruv/misc/notify/detail/GenericNotifierDefinitions.h"
