#pragma once

#include "ruv/misc/config/UIString.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <map>

namespace Qv::Localisation {

struct RUV_EXPORT ResourceStringItem {
    WispenString<char> name;
    WispenString<wchar_t> displayText;
    WispenString<wchar_t> baseText;  ///< The text before the user's own rewording.
};

/// Numbered texts, read from UTF-8 files of this form:
///
///     next Editing 100
///     IDS_Cut=Cut
///     IDS_CannotOpen=Cannot open '$FILE$'
///
/// A line that begins with "IDS_", "Err_" or "OsErr_" is an entry, and its text is all that follows the first '=', as
/// it stands. Entries are numbered from 0, or from the number of the last "next" line, whose word is only for the
/// reader. All other lines are comments. One thread at a time.
class RUV_EXPORT StringTable : public std::map<ResId, ResourceStringItem> {
public:
    /// Empty for an empty path.
    explicit StringTable(WispenString<wchar_t> const& path = {});

    /// Replaces all entries. A file that can't be read gives none. Of two entries with one id the later stays.
    void load(WispenString<wchar_t> const& path);

    /// Rewords the entries that the file names in "name=text" lines, and adds none. Of two entries with one name the
    /// lower id is meant. A text that lacks one of its entry's placeholders is logged and refused. With `setBase`, the
    /// base text of each entry named then follows its display text.
    void merge(WispenString<wchar_t> const& path, bool setBase);
};

}  // namespace Qv::Localisation
