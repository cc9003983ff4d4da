#pragma once

#include "ruv/misc/notify/EnableDisable.h"
#include "ruv/misc/notify/ValServer.h"
#include "ruv/platform/base/Export.h"

#include <memory>
#include <vector>

class ValClientBase;

/// Passes the events of one server on to a `ValClientBase`, which owns it.
class RUV_EXPORT ValClientReceiverBase : public iVirtual {
public:
    ValClientReceiverBase(ValServerBase* server, ValClientBase* client) : server_(server), client_(client) {}

    ValClientReceiverBase(ValClientReceiverBase const&) = delete;
    ValClientReceiverBase& operator=(ValClientReceiverBase const&) = delete;

    ValServerBase* getValServer() const noexcept { return server_; }

    /// The server's final event makes the client delete this receiver.
    void handleValueChange(ValServerBase::eEventType kind);

private:
    ValServerBase* const server_;
    ValClientBase* const client_;
};

/// A receiver that is registered with its server, unless that is null, for as long as it lives.
template <class T>
class ValClientReceiver : public ValClientReceiverBase {
public:
    ValClientReceiver(ValServer<T>* server, ValClientBase* client) : ValClientReceiverBase(server, client)
    {
        using Callback = MethodCallback<ValClientReceiver, ValServerEvent<T>>;
        if (server) {
            registration_ = server->registerNotification(
                Qv::makePtr<Callback>(this, &ValClientReceiver::valChangedNtfy), NotifyMsgTypeDictionary::wildcardId);
        }
    }

    int valChangedNtfy(ValServerEvent<T> const& event)
    {
        handleValueChange(event.kind);
        return 0;
    }

private:
    Qv::Ptr<Qv::Guard> registration_;
};

/// What a `MultiValClient` is whatever its values' type: one receiver for each registration, in their order.
class RUV_EXPORT ValClientBase : public EnableDisable {
public:
    ValClientBase() = default;
    virtual ~ValClientBase() = default;

    ValClientBase(ValClientBase const&) = delete;
    ValClientBase& operator=(ValClientBase const&) = delete;

    // The receivers call these whether the client is enabled or not.
    virtual void valChangedNtfy(ValServerBase* server) = 0;
    virtual void valPreChangedNtfy(ValServerBase* /*server*/) {}

    /// Deletes the server's first receiver. False when it has none.
    bool deregisterFrom(ValServerBase* server);

    /// Deletes the receiver, if it is one of this client's.
    void remove(ValClientReceiverBase* receiver);

    int getNumServers() const noexcept { return static_cast<int>(receivers_.size()); }

    /// Null for an index out of range.
    ValServerBase* getValServer(int index) const;

    /// The server's first receiver, or null.
    ValClientReceiverBase* findReceiver(ValServerBase* server) const;

protected:
    void add(std::unique_ptr<ValClientReceiverBase> receiver) { receivers_.push_back(std::move(receiver)); }

private:
    std::vector<std::unique_ptr<ValClientReceiverBase>> receivers_;
};
