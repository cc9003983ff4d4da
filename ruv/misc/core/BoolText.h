#pragma once

// Booleans as settings and records store them: "true" and "false", in lower case.

#include "ruv/misc/core/WispenString.h"

WispenString<char> BoolAsString(bool value);
WispenString<wchar_t> BoolAsWString(bool value);

/// True only for exactly "true". `recognised` tells whether the text was exactly one of the two words.
bool BoolFromString(WispenString<char> const& text, bool& recognised);
