#pragma once

// Booleans as settings and records store them: "true" and "false", in lower case.

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

RUV_EXPORT WispenString<char> BoolAsString(bool value);
RUV_EXPORT WispenString<wchar_t> BoolAsWString(bool value);

/// True only for exactly "true". `recognised` tells whether the text was exactly one of the two words.
RUV_EXPORT bool BoolFromString(WispenString<char> const& text, bool& recognised);
