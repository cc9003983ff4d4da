#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/NoDestructor.h"

#include <map>

/// Turns the names of message types into the small integers that notifiers match on. Intern a name once and keep its
/// id, which holds for the life of the process but must not be stored outside it.
///
/// Any thread may use it, at any time.
class RUV_EXPORT NotifyMsgTypeDictionary {
public:
    // The types that are there from the start.
    static constexpr int wildcardId = 0;         // "*", which matches every type.
    static constexpr int destroyId = 1;          // "destroy!"
    static constexpr int addItemId = 2;          // "AddItem"
    static constexpr int deleteItemId = 3;       // "DeleteItem"
    static constexpr int updateItemId = 4;       // "UpdateItem"
    static constexpr int multiUpdateItemId = 5;  // "MultiUpdateItem"
    static constexpr int pollId = 6;             // "poll"

    static NotifyMsgTypeDictionary& instance();

    /// A new name gets the next id. Letter case counts.
    int intern(WispenString<char> const& name);

    /// Empty for an id that was never given. Searches all the names.
    [[nodiscard]] WispenString<char> msgTypeName(int id) const;

private:
    friend class NoDestructor<NotifyMsgTypeDictionary>;

    NotifyMsgTypeDictionary();

    std::map<WispenString<char>, int> ids_ RUV_GUARDED_BY(lock_);
    mutable CriticalSection lock_{"message types"};
};
