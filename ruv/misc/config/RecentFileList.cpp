#include "ruv/misc/config/RecentFileList.h"

#include "ruv/misc/files/FileFunctions.h"
#include "ruv/platform/base/NoDestructor.h"

#include <algorithm>

RecentFileList& RecentFileList::instance()
{
    static NoDestructor<RecentFileList> list;
    return *list;
}

bool RecentFileList::alreadyUsed(WispenString<wchar_t> const& name)
{
    ScopedLock const held(lock_);
    if (isListedOrExists(name))
        return true;
    if (names_.size() == kMaxNames)
        names_.pop_front();
    names_.push_back(name);
    return false;
}

bool RecentFileList::isListedOrExists(WispenString<wchar_t> const& name) const
{
    ScopedLock const held(lock_);
    return std::ranges::find(names_, name) != names_.end() || fileExists(name);
}

void RecentFileList::remove(WispenString<wchar_t> const& name)
{
    ScopedLock const held(lock_);
    std::erase(names_, name);
}
