#include "ruv/misc/config/Language.h"

#include "ruv/misc/config/EditorPreferences.h"
#include "ruv/misc/core/NaturalOrder.h"
#include "ruv/misc/files/FolderFunctions.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/misc/files/QvPaths.h"

#include <set>

namespace Qv::Localisation {
namespace {

constexpr wchar_t kLanguageExtension[] = L".QvWords";
constexpr wchar_t kAddendumMark[] = L".addendum";

void collectLanguages(iSettings::eType scope, std::set<Language>& languages)
{
    WispenString<wchar_t> const folder = getPrefsDirectory(scope);
    StdVector<WispenString<wchar_t>> names;
    getDirectoryContents(folder, WispenString<wchar_t>(L"*") + kLanguageExtension, names,
                         kListBareNames | kListNoFolders);
    for (auto const& name : names) {
        if (scope != iSettings::eType::user || !name.contains(kAddendumMark))
            languages.emplace(stripExtension(name), joinPaths(folder, name));
    }
}

}  // namespace

bool Language::operator<(Language const& other) const
{
    return wstrxcmp(name.c_str(), other.name.c_str()) < 0;
}

Language getDefaultLanguage()
{
    return {L"English", getLanguageFileDir() + L"strings.txt"};
}

Language getCurrentLanguage()
{
    auto const file = prefs().getPreference(kLanguagePreference, WispenString<wchar_t>());
    return file.empty() ? getDefaultLanguage() : Language(stripPathAndExt(file), file);
}

std::vector<Language> getSupportedLanguages()
{
    std::set<Language> languages;
    collectLanguages(iSettings::eType::global, languages);
    collectLanguages(iSettings::eType::user, languages);
    languages.insert(getDefaultLanguage());
    return {languages.begin(), languages.end()};
}

WispenString<wchar_t> getLanguageAddendumFile(Language const& language, iSettings::eType folder)
{
    Language const english = getDefaultLanguage();
    bool const isDefault = language == english;
    if (isDefault && folder == iSettings::eType::global)
        return getPrefsDirectory(folder) + L"Rewording.txt";

    auto const& name = isDefault ? english.name : language.name;
    if (name.empty())
        return {};
    return getPrefsDirectory(folder) + name + kAddendumMark + kLanguageExtension;
}

}  // namespace Qv::Localisation
