#include "ruv/misc/notify/HandlerTable.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kMostEntriesWithoutWarning = 15;

}  // namespace

bool HandlerTable::registerHandler(Handler function, WispenString<wchar_t> name, int priority, bool flag, void* context)
{
    ScopedLock const held(lock_);
    auto const firstLater =
        std::find_if(entries_.begin(), entries_.end(), [&](Entry const& entry) { return entry.priority > priority; });
    entries_.insert(firstLater, Entry{function, std::move(name), priority, flag, context});
    return entries_.size() <= kMostEntriesWithoutWarning;
}

bool HandlerTable::deregisterHandler(Handler function, void* context)
{
    auto const matches = [&](Entry const& entry) {
        return entry.function == function && (!context || entry.context == context);
    };
    ScopedLock const held(lock_);
    return entries_.remove_if(matches) != 0;
}

bool HandlerTable::deregisterHandler(void* context, bool flag)
{
    ScopedLock const held(lock_);
    return entries_.remove_if([&](Entry const& entry) { return entry.context == context && entry.flag == flag; }) != 0;
}

void HandlerTable::callHandlers(WispenString<wchar_t> name, bool flag)
{
    ScopedLock const held(lock_);
    for (Entry const& entry : entries_) {
        if (entry.flag == flag && (name.empty() || entry.name == name))
            entry.function(entry.context);
    }
}
