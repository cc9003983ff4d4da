#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <string>
#include <string_view>

// Names on disk are bytes: usually UTF-8, but not always. These two conversions carry every name to
// wide text and back unchanged, which toUTF8() and fromUTF8() don't. Use them wherever a path goes to
// or comes from the C library or a third-party library.

/// UTF-8, with U+DC80 to U+DCFF as the bytes 0x80 to 0xFF. A path that no file can have gives the empty
/// string, which names no file: one that holds a NUL, or another value that is no character.
[[nodiscard]] RUV_EXPORT std::string toNativePath(WispenString<wchar_t> const& path);

/// Each byte that is not part of valid UTF-8 becomes one of U+DC80 to U+DCFF.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> fromNativePath(std::string_view path);
