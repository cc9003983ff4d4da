#pragma once

#include "ruv/platform/base/Export.h"

// Comparisons for lists that people read. None depends on the process's locale.

/// Natural order: letter case is ignored and runs of ASCII digits compare by value, so "file9" comes before "File10".
/// Negative when `a` comes first. Null counts as the empty text, and numbers stop growing at 2^63 - 1.
///
/// Numbers are only compared while the texts before them are equally long. Where they aren't ("a02" and "a2", or "ab1"
/// and "a1"), the rest is compared as plain text.
RUV_EXPORT int strxcmp(char const* a, char const* b);
RUV_EXPORT int wstrxcmp(wchar_t const* a, wchar_t const* b);

/// Compares without regard to white space and the case of ASCII letters. The sign is the reverse of `strcmp`'s, and is
/// taken from the differing characters as they stand, as signed bytes. Neither text may be null.
RUV_EXPORT int strycmp(char const* a, char const* b);

constexpr bool iswascii(wchar_t character)
{
    return static_cast<unsigned>(character) < 0x80;
}
