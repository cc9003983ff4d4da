#include "ruv/misc/notify/ValClientBase.h"

void ValClientReceiverBase::handleValueChange(ValServerBase::eEventType kind)
{
    switch (kind) {
    case ValServerBase::eEventType::changed:
        client_->valChangedNtfy(server_);
        break;
    case ValServerBase::eEventType::aboutToChange:
        client_->valPreChangedNtfy(server_);
        break;
    case ValServerBase::eEventType::beingDestroyed:
        client_->remove(this);
        break;
    }
}

bool ValClientBase::deregisterFrom(ValServerBase* server)
{
    ValClientReceiverBase* const receiver = findReceiver(server);
    if (!receiver)
        return false;
    remove(receiver);
    return true;
}

void ValClientBase::remove(ValClientReceiverBase* receiver)
{
    std::erase_if(receivers_, [receiver](auto const& owned) { return owned.get() == receiver; });
}

ValServerBase* ValClientBase::getValServer(int index) const
{
    if (index < 0 || index >= getNumServers())
        return nullptr;
    return receivers_[static_cast<std::size_t>(index)]->getValServer();
}

ValClientReceiverBase* ValClientBase::findReceiver(ValServerBase* server) const
{
    for (auto const& receiver : receivers_) {
        if (receiver->getValServer() == server)
            return receiver.get();
    }
    return nullptr;
}
