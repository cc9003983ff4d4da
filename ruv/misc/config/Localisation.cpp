#include "ruv/misc/config/Localisation.h"

#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/core/Splat.h"
#include "ruv/misc/files/FileFunctions.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iShell.h"

namespace Qv::Localisation {
namespace {

struct SharedTable {
    CriticalSection lock{"string table"};
    StringTable table;
};

SharedTable& shared()
{
    static NoDestructor<SharedTable> instance;
    return *instance;
}

void stopForLackOfStrings()
{
    constexpr char kMessage[] = "Unable to find 'strings.txt'";
    OS().shell().messageBox(OS().files().getProductName(), fromUTF8(kMessage), iShell::eButtons::ok,
                            iShell::eIcon::none);
    ruv_splat(kMessage);
}

StringTable assembleTable()
{
    Language const english = getDefaultLanguage();
    Language const current = getCurrentLanguage();
    if (!fileExists(english.file)) {
        stopForLackOfStrings();
        return StringTable();
    }

    StringTable table(english.file);
    table.merge(getLanguageAddendumFile(english, iSettings::eType::global), true);
    if (current != english)
        table.merge(current.file, true);
    table.merge(getLanguageAddendumFile(current, iSettings::eType::user), false);
    return table;
}

/// The caller holds the lock.
StringTable const& assembledTable()
{
    StringTable& table = shared().table;
    if (table.empty())
        table = assembleTable();
    return table;
}

}  // namespace

StringTable const& getStringTable()
{
    ScopedLock const held(shared().lock);
    return assembledTable();
}

StringTable const& getStringTableInternal()
{
    return getStringTable();
}

std::optional<WispenString<wchar_t>> findDisplayText(ResId id)
{
    ScopedLock const held(shared().lock);
    StringTable const& table = assembledTable();
    auto const entry = table.find(id);
    if (entry == table.end())
        return std::nullopt;
    return entry->second.displayText;
}

StringTable const& reloadStringTable()
{
    ScopedLock const held(shared().lock);
    return shared().table = assembleTable();
}

StringTable const& useLanguage(Language const& language)
{
    auto const stored = language == getDefaultLanguage() ? WispenString<wchar_t>() : language.file;
    prefs().setPreference(kLanguagePreference, stored);
    return reloadStringTable();
}

}  // namespace Qv::Localisation
