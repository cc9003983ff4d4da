#include "ruv/misc/notify/ListClient.h"

#include <cstdlib>

namespace {

/// The low 32 bits, which turns a negative number back into the index that it was written for.
unsigned indexIn(NotifyMsg const& message)
{
    return static_cast<unsigned>(std::strtol(message.text().c_str(), nullptr, 10));
}

}  // namespace

ListClientInternal::ListClientInternal(ListServer* server, ListClient* client) : client_(client), server_(server)
{
    if (!server)
        return;

    using Callback = MethodCallback<ListClientInternal, NotifyMsg>;
    Notifier* const notifier = server->getNotify();
    auto const listen = [&](int type, Callback::Method handler) {
        guards_.push_back(notifier->registerNotification(Qv::makePtr<Callback>(this, handler), type));
    };
    listen(ListServer::itemAddedMsgType_, &ListClientInternal::ntfyItemAdded);
    listen(ListServer::itemDeletedMsgType_, &ListClientInternal::ntfyItemDeleted);
    listen(ListServer::itemUpdatedMsgType_, &ListClientInternal::ntfyItemUpdated);
    listen(ListServer::itemsUpdatedMsgType_, &ListClientInternal::ntfyItemsUpdated);
}

int ListClientInternal::ntfyItemAdded(NotifyMsg const& message)
{
    client_->itemAdded(indexIn(message));
    return 0;
}

int ListClientInternal::ntfyItemDeleted(NotifyMsg const& message)
{
    client_->itemDeleted(indexIn(message));
    return 0;
}

int ListClientInternal::ntfyItemUpdated(NotifyMsg const& message)
{
    client_->itemUpdated(indexIn(message));
    return 0;
}

int ListClientInternal::ntfyItemsUpdated(NotifyMsg const&)
{
    client_->itemsUpdated();
    return 0;
}

void ListClient::registerWith(ListServer* server)
{
    receiver_.reset();
    if (server)
        receiver_ = allocInternalNotifiable(server);
}

std::unique_ptr<ListClientInternal> ListClient::allocInternalNotifiable(ListServer* server)
{
    return std::make_unique<ListClientInternal>(server, this);
}
