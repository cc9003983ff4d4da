#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iMemHolder.h"
#include "ruv/platform/base/Export.h"

/// The Base64 text of RFC 4648, padded with '=' and without line breaks.
[[nodiscard]] RUV_EXPORT WispenString<char> base64Encode(unsigned char const* bytes, unsigned long count);

/// Encodes the used bytes. A null block gives the empty text.
[[nodiscard]] RUV_EXPORT WispenString<char> base64Encode(Qv::Ptr<iMemHolder> const& block);

[[nodiscard]] RUV_EXPORT WispenString<char> base64Encode(WispenString<char> const& text);

/// Encodes the text's UTF-8 form.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> base64Encode(WispenString<wchar_t> const& text);

/// A new block, at least 10 bytes larger than the text, whose used bytes are the decoded ones. Never null.
///
/// Decoding stops silently at the first character that isn't a Base64 letter: '=' and line breaks too. Padding isn't
/// needed, and a lone last letter gives nothing.
[[nodiscard]] RUV_EXPORT Qv::Ptr<iMemHolder> base64Decode(WispenString<char> const& text);
[[nodiscard]] RUV_EXPORT Qv::Ptr<iMemHolder> base64Decode(WispenString<wchar_t> const& text);
