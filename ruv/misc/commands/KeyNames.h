#pragma once

#include "ruv/misc/commands/ComplexKeyboardEvent.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

/// The key code of a text such as "Ctrl+A", in any letter case, with '+', '_' or '-' between its words. Letters come
/// out in upper case, but in lower case when ALT is the only modifier. 0 unless the last word is a single character.
[[nodiscard]] RUV_EXPORT std::uint32_t stringToKeycode(WispenString<char> text);

/// The key and its modifiers in the current language. Empty for code 0. With `quote`, a character that has nothing in
/// front of it stands between apostrophes.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> keycodeToString(std::uint32_t code, bool quote);

/// The same for an event. The words that join two keys stay in the language that was current when first needed.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> keyToString(ComplexKeyboardEvent const& event, bool quote);
