#pragma once

#include "ruv/misc/config/Language.h"
#include "ruv/misc/config/StringTable.h"
#include "ruv/platform/base/Export.h"

#include <optional>

// The process's one string table, behind ResourceStrings.h. It is assembled on first use from these files, each of
// which rewords those before it:
//
//     "strings.txt", the shared "Rewording.txt", the current language's file, and the user's addendum to that language
//
// Base texts are those before the addendum. Without "strings.txt" the user is told and the process is stopped by
// `ruv_splat`; should that return, the table stays empty and the next request tries again.
//
// Any thread may call. The table is never destroyed, but reading it through the reference takes no lock: don't do so
// while another thread may reload it.

namespace Qv::Localisation {

[[nodiscard]] RUV_EXPORT StringTable const& getStringTable();

/// Another name for `getStringTable`.
[[nodiscard]] RUV_EXPORT StringTable const& getStringTableInternal();

/// Reads under the lock, so it is safe during a reload. Nothing for an id that the table lacks.
[[nodiscard]] RUV_EXPORT std::optional<WispenString<wchar_t>> findDisplayText(ResId id);

/// Assembles the table afresh from its files.
RUV_EXPORT StringTable const& reloadStringTable();

/// Stores the choice in the user's preferences, and reloads.
RUV_EXPORT StringTable const& useLanguage(Language const& language);

}  // namespace Qv::Localisation
