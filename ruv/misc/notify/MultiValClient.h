#pragma once

#include "ruv/misc/notify/Notifiable.h"
#include "ruv/misc/notify/ValClientBase.h"
#include "ruv/platform/base/Export.h"

#include <algorithm>
#include <memory>
#include <vector>

/// The base of an object that follows any number of `ValServer`s, and the batches of their managers. The client, the
/// servers and the managers may die in any order that the servers allow.
///
/// The handlers run on the thread that makes the change, and may register and deregister. The client has no lock: if
/// values change on another thread, deregister before the subclass is destroyed.
template <class T>
class RUV_EXPORT MultiValClient : private Notifiable, private ValClientBase {
public:
    /// Ignores null. A server that is registered twice is heard twice. Only its present manager is listened to.
    virtual void registerWith(ValServer<T>* server)
    {
        if (!server)
            return;
        add(std::make_unique<ValClientReceiver<T>>(server, static_cast<ValClientBase*>(this)));
        addManagerFor(server);
    }

    /// Undoes one `registerWith`. False when there was none.
    virtual bool deregisterFrom(ValServer<T>* server)
    {
        removeManagerFor(server);
        return ValClientBase::deregisterFrom(server);
    }

    /// Not called while the client is disabled.
    virtual void valChangedNtfy(ValServer<T>* server) = 0;

    // Called also while the client is disabled.
    virtual void startBatchOp(ValManagerBase<T>* /*manager*/) {}
    virtual void endBatchOp(ValManagerBase<T>* /*manager*/) {}

    void valChangedNtfy(ValServerBase* server) override
    {
        if (enabled())
            valChangedNtfy(static_cast<ValServer<T>*>(server));
    }

    using ValClientBase::disable;
    using ValClientBase::enable;
    using ValClientBase::enabled;
    using ValClientBase::getNumServers;

    bool isRegistered() const noexcept { return getNumServers() != 0; }

    /// In the order of registration. Null for an index out of range.
    ValServer<T>* getValServer(int index) const
    {
        return static_cast<ValServer<T>*>(ValClientBase::getValServer(index));
    }

    /// Listens to the server's manager, if it has one that isn't listened to yet.
    void addManagerFor(ValServer<T>* server);

    /// Stops listening to the manager of a followed server, unless it also manages another one.
    void removeManagerFor(ValServer<T>* server);

    /// The listener of the managers. The batch calls are given the sender, or null for a message that no manager
    /// issued.
    int handleNotification(NotifyMsg const& message);

private:
    struct ManagerEntry {
        ValManagerBase<T>* manager;
        Qv::Ptr<Qv::Guard> registration;
    };

    bool anotherServerSharesManagerOf(ValServer<T> const* server) const;
    typename std::vector<ManagerEntry>::iterator findLiveEntry(ValManagerBase<T> const* manager);

    std::vector<ManagerEntry> managers_;
};

template <class T>
void MultiValClient<T>::addManagerFor(ValServer<T>* server)
{
    ValManagerBase<T>* const manager = server ? server->getManager() : nullptr;
    if (!manager)
        return;
    if (auto const entry = findLiveEntry(manager); entry != managers_.end())
        return;
    auto const callback =
        Qv::makePtr<MethodCallback<MultiValClient, NotifyMsg>>(this, &MultiValClient::handleNotification);
    managers_.push_back({manager, manager->registerNotification(callback, NotifyMsgTypeDictionary::wildcardId)});
}

template <class T>
void MultiValClient<T>::removeManagerFor(ValServer<T>* server)
{
    ValManagerBase<T>* const manager = server ? server->getManager() : nullptr;
    if (!manager || !findReceiver(server) || anotherServerSharesManagerOf(server))
        return;
    if (auto const entry = findLiveEntry(manager); entry != managers_.end()) {
        manager->deregisterNotification(entry->registration);
        managers_.erase(entry);
    }
}

template <class T>
int MultiValClient<T>::handleNotification(NotifyMsg const& message)
{
    // The library and the caller each have the type's own type_info; the cast matches them by name.
    auto* const manager = dynamic_cast<ValManagerBase<T>*>(message.sender());
    if (message.text() == "StartBatch")
        startBatchOp(manager);
    else if (message.text() == "EndBatch")
        endBatchOp(manager);
    return 0;
}

template <class T>
bool MultiValClient<T>::anotherServerSharesManagerOf(ValServer<T> const* server) const
{
    for (int i = 0; i < getNumServers(); ++i) {
        ValServer<T> const* const other = getValServer(i);
        if (other != server && other->getManager() == server->getManager())
            return true;
    }
    return false;
}

/// First drops the entries of the managers that have died, for a new one may have the same address.
template <class T>
auto MultiValClient<T>::findLiveEntry(ValManagerBase<T> const* manager) -> typename std::vector<ManagerEntry>::iterator
{
    std::erase_if(managers_, [](auto const& entry) { return NotifierBase::hasOutlivedNotifier(*entry.registration); });
    return std::find_if(managers_.begin(), managers_.end(),
                        [&](auto const& entry) { return entry.manager == manager; });
}

extern template class MultiValClient<bool>;
extern template class MultiValClient<int>;
extern template class MultiValClient<unsigned>;
extern template class MultiValClient<double>;
extern template class MultiValClient<WispenString<char>>;
extern template class MultiValClient<WispenString<wchar_t>>;
