#pragma once

#include "ruv/misc/notify/ListServer.h"
#include "ruv/misc/notify/Notifiable.h"

#include <memory>
#include <vector>

class ListClient;

/// Holds a client's four registrations, and turns the server's messages back into calls of the client.
class ListClientInternal : public Notifiable {
public:
    /// Registers nothing for a null server.
    ListClientInternal(ListServer* server, ListClient* client);

    ListClientInternal(ListClientInternal const&) = delete;
    ListClientInternal& operator=(ListClientInternal const&) = delete;

    ListServer* getListServer() const noexcept { return server_; }

    // A text that is no number counts as index 0. These give 0.
    int ntfyItemAdded(NotifyMsg const& message);
    int ntfyItemDeleted(NotifyMsg const& message);
    int ntfyItemUpdated(NotifyMsg const& message);
    int ntfyItemsUpdated(NotifyMsg const& message);

private:
    ListClient* const client_;
    ListServer* const server_;
    std::vector<Qv::Ptr<Qv::Guard>> guards_;
};

/// Follows one `ListServer`. Override the hooks of interest, which run on the thread that reports the change.
///
/// One thread at a time may register it, also from within a hook. If the list changes on another thread, unregister
/// before the subclass is destroyed.
class ListClient {
public:
    ListClient() = default;
    virtual ~ListClient() = default;

    ListClient(ListClient const&) = delete;
    ListClient& operator=(ListClient const&) = delete;

    /// Ends the current registration, and makes a new one unless `server` is null. When that throws, the client is left
    /// unregistered.
    void registerWith(ListServer* server);

    /// Null while unregistered. A client doesn't learn of its server's death.
    ListServer* getListServer() const noexcept { return receiver_ ? receiver_->getListServer() : nullptr; }

    /// Makes the receiver for `registerWith`.
    virtual std::unique_ptr<ListClientInternal> allocInternalNotifiable(ListServer* server);

    virtual void itemAdded(unsigned /*index*/) {}
    virtual void itemDeleted(unsigned /*index*/) {}
    virtual void itemUpdated(unsigned /*index*/) {}
    virtual void itemsUpdated() {}

private:
    std::unique_ptr<ListClientInternal> receiver_;
};
