#include "ruv/platform/os/linux/SettingsStore.h"

#include "ruv/platform/os/NativePath.h"

namespace Qv::Platform {

SettingsStore::SettingsStore(WispenString<wchar_t> const& path) : database_(toNativePath(path))
{
    database_.readAll(std::bind_front(&SettingsStore::remember, this));
}

iSettings::eResult SettingsStore::set(char const* name, char const* value, char const* section)
{
    ScopedLock const changing(changeLock_);
    remember(section, name, value);
    return database_.write(section, name, value) ? eResult::ok : eResult::notSaved;
}

WispenString<char> SettingsStore::get(char const* name, char const* fallback, char const* section)
{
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
    pairs.clear();
    ScopedLock const held(memoryLock_);
    if (Section const* const settings = findSection(section)) {
        for (auto const& [name, value] : *settings)
            pairs.push_back({name.c_str(), value});
    }
    return !pairs.empty();
}

void SettingsStore::remember(char const* section, char const* name, char const* value)
{
    ScopedLock const held(memoryLock_);
    sections_[section].insert_or_assign(name, value);
}

void SettingsStore::forget(char const* section, char const* name)
{
    ScopedLock const held(memoryLock_);
    if (Section* const settings = findSection(section))
        settings->erase(name);
}

SettingsStore::Section* SettingsStore::findSection(std::string_view section)
{
    auto const found = sections_.find(section);
    return found == sections_.end() ? nullptr : &found->second;
}

}  // namespace Qv::Platform
