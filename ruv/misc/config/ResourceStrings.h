#pragma once

#include "ruv/misc/config/UIString.h"
#include "ruv/misc/core/QvResult.h"
#include "ruv/misc/core/Vector.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

// The texts for the user, in the current language. Usable on any thread, also while another changes the language.
//
// `ResId::none` gives the empty text, and an id that the table lacks "NOT FOUND!", which is never styled. The first
// request assembles the table, and stops the process when "strings.txt" is missing: see Localisation.h.

/// One look-up and a shared copy. Assembles the table even for `ResId::none`, as the styled form doesn't.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> resourceStrW(ResId id);
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> resourceStrW(ResId id, ResStrFmt format);

/// In UTF-8.
[[nodiscard]] RUV_EXPORT WispenString<char> resourceStr(ResId id, ResStrFmt format = ResStrFmt::unchanged);

// The text that describes a result.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> resourceStrW(QvResult result);
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> resourceStrW(QvResult result, ResStrFmt format);
[[nodiscard]] RUV_EXPORT WispenString<char> resourceStr(QvResult result, ResStrFmt format = ResStrFmt::unchanged);

// The text between a prefix and a suffix, which may be null and aren't styled.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t>
paddedResourceStrW(ResId id, wchar_t const* prefix, wchar_t const* suffix, ResStrFmt format = ResStrFmt::unchanged);
[[nodiscard]] RUV_EXPORT WispenString<char> paddedResourceStr(ResId id, char const* prefix, char const* suffix);

/// Resolves to the text followed by "..".
[[nodiscard]] RUV_EXPORT UIString ellipsisResourceStrW(ResId id, ResStrFmt format = ResStrFmt::unchanged);

// The text with the application's product name in place of each "$PRODUCTNAME$".
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> makeProductSpecific(WispenString<wchar_t> const& text);
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> makeProductSpecific(ResId id);

// The text in a letter-case style. In 8-bit text only the ASCII letters change.
[[nodiscard]] RUV_EXPORT WispenString<char> formatString(WispenString<char> text, ResStrFmt format);
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> formatString(WispenString<wchar_t> const& text, ResStrFmt format);

// Not the names themselves, but their ids as decimal text: seven days and twelve months.
[[nodiscard]] RUV_EXPORT Vector<WispenString<char>> const& getDays();
[[nodiscard]] RUV_EXPORT Vector<WispenString<char>> const& getMonths();
