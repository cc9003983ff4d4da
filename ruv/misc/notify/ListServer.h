#pragma once

#include "ruv/misc/notify/Notifier.h"

/// The base of a list that tells its `ListClient`s of its changes.
///
/// A change goes out through `getNotify()` as a message whose text is the item's index, written as a signed number.
/// One that is reported while notifications are disabled is dropped, not kept for later. A client that throws ends that
/// report there, and the exception reaches the caller.
class ListServer : public NotifyWithDisable {
public:
    static constexpr int itemAddedMsgType_ = NotifyMsgTypeDictionary::addItemId;
    static constexpr int itemDeletedMsgType_ = NotifyMsgTypeDictionary::deleteItemId;
    static constexpr int itemUpdatedMsgType_ = NotifyMsgTypeDictionary::updateItemId;
    static constexpr int itemsUpdatedMsgType_ = NotifyMsgTypeDictionary::multiUpdateItemId;

    virtual void notifyItemAdded(unsigned index);
    virtual void notifyItemDeleted(unsigned index);
    virtual void notifyItemUpdated(unsigned index);

    /// For many changes at once. The message has an empty text.
    virtual void notifyItemsUpdated();

private:
    void announce(int type, WispenString<char> const& text);
};
