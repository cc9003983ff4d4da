#pragma once

// Between plain text and text with XML's five predefined entity references. Other bytes and references pass unchanged.
// A result may be the same string as the argument.

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

[[nodiscard]] RUV_EXPORT WispenString<char> XMLEncode(WispenString<char> const& plain);
RUV_EXPORT void XMLEncode(WispenString<char>& encoded, WispenString<char> const& plain);

/// Gives UTF-8.
[[nodiscard]] RUV_EXPORT WispenString<char> XMLEncode(WispenString<wchar_t> const& plain);

/// Undoes one encoding: "&amp;lt;" gives "&lt;".
RUV_EXPORT void XMLDecode(WispenString<char>& plain, WispenString<char> const& encoded);
