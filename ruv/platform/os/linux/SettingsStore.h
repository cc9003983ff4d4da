#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/os/iSettings.h"
#include "ruv/platform/os/linux/SettingsDatabase.h"

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace Qv::Platform {

/// Settings that are read from their file once, answered from memory and written through. Reading never waits for the
/// file, even while a change does. Any thread.
///
/// A change that the file refuses gives `notSaved`, and yet stays in memory for as long as the store lives.
///
/// A file that another process keeps locked for the whole wait at the start is answered as one that can't be read,
/// never from a copy that may be older than its last commit. Each later `get` or `list` then tries it again, without
/// waiting, until it is read; what this process changed meanwhile holds over what the file gives.
class SettingsStore final : public iSettings {
public:
    /// Reads the file at the absolute `path`, if there is one.
    explicit SettingsStore(WispenString<wchar_t> const& path);

    eResult set(char const* name, char const* value, char const* section) override;
    WispenString<char> get(char const* name, char const* fallback, char const* section) override;
    eResult remove(char const* name, char const* section) override;
    bool list(StdVector<NameValuePair>& pairs, char const* section) override;

private:
    using Section = std::map<std::string, WispenString<char>, std::less<>>;

    void readFile(bool waitForLock);
    void readFileIfLocked();

    void remember(char const* section, char const* name, char const* value);
    void forget(char const* section, char const* name);

    /// The caller holds `memoryLock_`.
    Section* findSection(std::string_view section);
    void noteChangeBeforeRead(char const* section, char const* name);

    // Held around the whole of a change, so that the file and the memory see changes in the same order.
    CriticalSection changeLock_;
    SettingsDatabase database_;

    CriticalSection memoryLock_;
    std::map<std::string, Section, std::less<>> sections_;
    std::atomic<bool> unread_ = true;                              // Changed under `memoryLock_`.
    std::set<std::pair<std::string, std::string>> changedUnread_;  // Section and name, while `unread_`.
};

}  // namespace Qv::Platform
