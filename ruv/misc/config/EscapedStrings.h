#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <iosfwd>

// Any text as one line of printable ASCII. A backslash is doubled, and each byte that isn't printable becomes a
// backslash and three octal digits. Those are the digits of the signed byte, as stored files have them: 0xE9 is "\751",
// though "\351" is read too. A null text is the empty text.

[[nodiscard]] RUV_EXPORT WispenString<char> sputestring(char const* text);

/// Writes the escaped text and a line end, and flushes.
RUV_EXPORT void putestring(std::ofstream* stream, char const* text);

// The readers give `length` characters. Where the source ends sooner, an escape that it cuts short is dropped and the
// result is padded with the digit '0', unless that would take more than 1 MiB of padding.

/// Unless `escaped`, every character stands for itself.
[[nodiscard]] RUV_EXPORT WispenString<char> sgetestring(char const* text, int length, bool escaped);

/// Reads through the line feed, but no further than one character after the last that is wanted.
[[nodiscard]] RUV_EXPORT WispenString<char> getestring(std::ifstream* stream, int length);
