#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/iSettings.h"

#include <vector>

// The languages that the user can choose from. Nothing is cached, and any thread may call.

namespace Qv::Localisation {

/// The editor preference that holds the path of the current language's file. Empty stands for the default language.
inline constexpr char kLanguagePreference[] = "Language";

struct RUV_EXPORT Language : virtual iObject {
    Language() = default;
    Language(WispenString<wchar_t> const& shownName, WispenString<wchar_t> const& path) : name(shownName), file(path) {}

    /// By file alone.
    bool operator==(Language const& other) const noexcept { return file == other.file; }

    /// By name alone, in natural order.
    bool operator<(Language const& other) const;

    WispenString<wchar_t> name;
    WispenString<wchar_t> file;  ///< The full path of its string file.
};

/// English, in the "strings.txt" that is installed with the library.
[[nodiscard]] RUV_EXPORT Language getDefaultLanguage();

/// As `useLanguage` stored it. Its file need not exist.
[[nodiscard]] RUV_EXPORT Language getCurrentLanguage();

/// The default language and the "*.QvWords" files of the two preferences folders, sorted. Among equal names a shared
/// file wins over the user's, and either over the default. Only the user's addenda are left out, not shared ones.
[[nodiscard]] RUV_EXPORT std::vector<Language> getSupportedLanguages();

/// The file in a preferences folder that rewords the language, whether or not it exists: "French.addendum.QvWords",
/// but "Rewording.txt" for the default language in the shared folder. Empty for another language without a name.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> getLanguageAddendumFile(Language const& language,
                                                                       iSettings::eType folder);

}  // namespace Qv::Localisation
