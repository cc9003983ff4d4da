#pragma once

#include "ruv/misc/core/ColourData.h"
#include "ruv/misc/notify/EnableDisable.h"
#include "ruv/misc/notify/ValServer.h"

/// The base of an object that follows one `ValServer`. Either may die first.
///
/// The handlers run within the server's delivery, on the thread that makes the change, and not at all while the client
/// is disabled. They may register the client elsewhere. The client has no lock: if the value changes on another thread,
/// unregister before the subclass is destroyed.
template <class T>
class ValClient : public EnableDisable {
public:
    ValClient() = default;
    explicit ValClient(ValServer<T>* server) { ValClient::registerWith(server); }

    ValClient(ValClient const&) = delete;
    ValClient& operator=(ValClient const&) = delete;

    /// Follows `server`, or none for null, in place of the present one. When registering throws, it still follows the
    /// one it had.
    virtual void registerWith(ValServer<T>* server)
    {
        if (server != server_)
            follow(server);
    }

    virtual void valChangedNtfy() = 0;
    virtual void valPreChangedNtfy() {}

    /// Null while unregistered, as it is once the server has died.
    ValServer<T>* getValServer() const noexcept { return server_; }

    /// `T()` without a server.
    T getServerValue() const { return server_ ? server_->getValue() : T(); }
    operator T() const { return getServerValue(); }

    /// Assigns to the server, if there is one. Its manager may refuse or rewrite the value.
    void setServerValue(T const& value)
    {
        if (server_)
            *server_ = value;
    }

    /// As `setServerValue`, and gives what the server then holds, or `value` without a server.
    T operator=(T const& value)
    {
        setServerValue(value);
        return server_ ? server_->getValue() : value;
    }

    int handleValueChange(ValServerEvent<T> const& event)
    {
        using enum ValServerBase::eEventType;
        if (event.kind == beingDestroyed)
            follow(nullptr);
        else if (event.kind == changed && enabled())
            valChangedNtfy();
        else if (event.kind == aboutToChange && enabled())
            valPreChangedNtfy();
        return 0;
    }

protected:
    ~ValClient() = default;

private:
    void follow(ValServer<T>* server)
    {
        registration_ = server ? listenTo(*server) : nullptr;
        server_ = server;
    }

    Qv::Ptr<Qv::Guard> listenTo(ValServer<T>& server)
    {
        using Callback = MethodCallback<ValClient, ValServerEvent<T>>;
        return server.registerNotification(Qv::makePtr<Callback>(this, &ValClient::handleValueChange),
                                           NotifyMsgTypeDictionary::wildcardId);
    }

    Qv::Ptr<Qv::Guard> registration_;
    ValServer<T>* server_ = nullptr;
};

extern template class ValClient<bool>;
extern template class ValClient<int>;
extern template class ValClient<unsigned>;
extern template class ValClient<long>;
extern template class ValClient<unsigned long>;
extern template class ValClient<float>;
extern template class ValClient<double>;
extern template class ValClient<ColourData>;
extern template class ValClient<WispenString<char>>;
extern template class ValClient<WispenString<wchar_t>>;
