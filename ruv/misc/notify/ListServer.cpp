#include "ruv/misc/notify/ListServer.h"

#include "ruv/platform/base/NumberText.h"

namespace {

WispenString<char> textOf(unsigned index)
{
    return Qv::StringFromInteger(static_cast<int>(index));
}

}  // namespace

void ListServer::notifyItemAdded(unsigned index)
{
    announce(itemAddedMsgType_, textOf(index));
}

void ListServer::notifyItemDeleted(unsigned index)
{
    announce(itemDeletedMsgType_, textOf(index));
}

void ListServer::notifyItemUpdated(unsigned index)
{
    announce(itemUpdatedMsgType_, textOf(index));
}

void ListServer::notifyItemsUpdated()
{
    announce(itemsUpdatedMsgType_, {});
}

void ListServer::announce(int type, WispenString<char> const& text)
{
    if (notificationsEnabled())
        getNotify()->issueNotification(NotifyMsg(text, nullptr), type);
}
