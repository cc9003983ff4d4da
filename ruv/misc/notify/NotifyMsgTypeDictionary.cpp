#include "ruv/misc/notify/NotifyMsgTypeDictionary.h"

NotifyMsgTypeDictionary::NotifyMsgTypeDictionary()
    : ids_{
          {"*", wildcardId},
          {"destroy!", destroyId},
          {"AddItem", addItemId},
          {"DeleteItem", deleteItemId},
          {"UpdateItem", updateItemId},
          {"MultiUpdateItem", multiUpdateItemId},
          {"poll", pollId},
      }
{
}

NotifyMsgTypeDictionary& NotifyMsgTypeDictionary::instance()
{
    static NoDestructor<NotifyMsgTypeDictionary> dictionary;
    return *dictionary;
}

int NotifyMsgTypeDictionary::intern(WispenString<char> const& name)
{
    ScopedLock const held(lock_);
    return ids_.try_emplace(name, static_cast<int>(ids_.size())).first->second;
}

WispenString<char> NotifyMsgTypeDictionary::msgTypeName(int id) const
{
    ScopedLock const held(lock_);
    for (auto const& [name, idOfName] : ids_) {
        if (idOfName == id)
            return name;
    }
    return {};
}
