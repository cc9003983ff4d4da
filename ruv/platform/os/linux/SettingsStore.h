#pragma once

#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/os/iSettings.h"
#include "ruv/platform/os/linux/SettingsDatabase.h"

#include <map>
#include <string>

namespace Qv::Platform {

/// Settings that are read from their file once, answered from memory and written through. Reading never waits for the
/// file, even while a change does.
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

    void remember(char const* section, char const* name, char const* value);
    void forget(char const* section, char const* name);

    Section* findSection(std::string_view section) RUV_REQUIRES(memoryLock_);

    // Held around the whole of a change, so that the file and the memory see changes in the same order.
    CriticalSection changeLock_;
    SettingsDatabase database_ RUV_GUARDED_BY(changeLock_);

    CriticalSection memoryLock_;
    std::map<std::string, Section, std::less<>> sections_ RUV_GUARDED_BY(memoryLock_);
};

}  // namespace Qv::Platform
