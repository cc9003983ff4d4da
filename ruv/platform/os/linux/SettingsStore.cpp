#include "ruv/platform/os/linux/SettingsStore.h"

#include "ruv/platform/os/NativePath.h"

#include <tuple>
#include <vector>

namespace Qv::Platform {

SettingsStore::SettingsStore(WispenString<wchar_t> const& path) : database_(toNativePath(path))
{
    readFile(/*waitForLock=*/true);
}

iSettings::eResult SettingsStore::set(char const* name, char const* value, char const* section)
{
    ScopedLock const changing(changeLock_);
    remember(section, name, value);
    return database_.write(section, name, value) ? eResult::ok : eResult::notSaved;
}

WispenString<char> SettingsStore::get(char const* name, char const* fallback, char const* section)
{
    readFileIfLocked();
    ScopedLock const held(memoryLock_);
    if (Section const* const settings = findSection(section)) {
        if (auto const setting = settings->find(std::string_view(name)); setting != settings->end())
            return setting->second;
    }
    return fallback;
}

iSettings::eResult SettingsStore::remove(char const* name, char const* section)
{
    ScopedLock const changing(changeLock_);
    forget(section, name);
    return database_.erase(section, name) ? eResult::ok : eResult::notSaved;
}

bool SettingsStore::list(StdVector<NameValuePair>& pairs, char const* section)
{
    readFileIfLocked();
    pairs.clear();
    ScopedLock const held(memoryLock_);
    if (Section const* const settings = findSection(section)) {
        for (auto const& [name, value] : *settings)
            pairs.push_back({name.c_str(), value});
    }
    return !pairs.empty();
}

/// Takes in the whole file at once, so that a change made meanwhile is never undone.
void SettingsStore::readFile(bool waitForLock)
{
    std::vector<std::tuple<std::string, std::string, WispenString<char>>> rows;
    auto const keep = [&rows](char const* section, char const* name, char const* value) {
        rows.emplace_back(section, name, value);
    };
    if (database_.readAll(keep, waitForLock) == SettingsDatabase::eRead::locked)
        return;

    ScopedLock const held(memoryLock_);
    if (!unread_)
        return;  // Another thread was first.
    for (auto& [section, name, value] : rows) {
        if (!changedUnread_.contains({section, name}))
            sections_[section].insert_or_assign(name, std::move(value));
    }
    changedUnread_.clear();
    unread_ = false;
}

void SettingsStore::readFileIfLocked()
{
    if (unread_)
        readFile(/*waitForLock=*/false);
}

void SettingsStore::remember(char const* section, char const* name, char const* value)
{
    ScopedLock const held(memoryLock_);
    noteChangeBeforeRead(section, name);
    sections_[section].insert_or_assign(name, value);
}

void SettingsStore::forget(char const* section, char const* name)
{
    ScopedLock const held(memoryLock_);
    noteChangeBeforeRead(section, name);
    if (Section* const settings = findSection(section))
        settings->erase(name);
}

SettingsStore::Section* SettingsStore::findSection(std::string_view section)
{
    auto const found = sections_.find(section);
    return found == sections_.end() ? nullptr : &found->second;
}

void SettingsStore::noteChangeBeforeRead(char const* section, char const* name)
{
    if (unread_)
        changedUnread_.emplace(section, name);
}

}  // namespace Qv::Platform
