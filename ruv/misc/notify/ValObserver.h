#pragma once

#include "ruv/misc/notify/ValClient.h"
#include "ruv/platform/base/Export.h"

/// What an observer presents itself as. Its owner tells observers apart by this address.
class RUV_EXPORT ValObserverBase {
public:
    virtual ~ValObserverBase() = default;
};

/// The owner of observers, of whatever types.
class RUV_EXPORT ValObserverClient {
public:
    virtual ~ValObserverClient() = default;

    virtual void notifyValChanged(ValObserverBase const& observer) = 0;
    virtual void notifyPreValChanged(ValObserverBase const& /*observer*/) {}
};

/// A `ValClient` to be held as a member, one for each server that its owner watches. The same rules apply.
template <class T>
class RUV_EXPORT ValObserver : private ValClient<T>, public ValObserverBase {
public:
    /// `client` isn't owned, and may be null. It replaces the present one also when the server stays the same.
    void registerWith(ValServer<T>& server, ValObserverClient* client)
    {
        ValClient<T>::registerWith(&server);
        client_ = client;
    }

    void deregister() { ValClient<T>::registerWith(nullptr); }

    /// Null while unregistered, as it is once the server has died. The client isn't told of that.
    ValServerBase* getServer() const noexcept { return this->getValServer(); }

    /// Only while there is a server.
    T const& getValue() const { return this->getValServer()->getValue(); }

    void valChangedNtfy() override
    {
        if (client_)
            client_->notifyValChanged(*this);
    }

    void valPreChangedNtfy() override
    {
        if (client_)
            client_->notifyPreValChanged(*this);
    }

private:
    using ValClient<T>::registerWith;

    ValObserverClient* client_ = nullptr;
};

extern template class ValObserver<bool>;
extern template class ValObserver<unsigned>;
extern template class ValObserver<double>;
extern template class ValObserver<WispenString<wchar_t>>;
