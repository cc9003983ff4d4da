#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

// Numbers as decimal text, always with '.' whatever the locale.

namespace Qv {

[[nodiscard]] RUV_EXPORT WispenString<char> StringFromInteger(int value);
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> WStringFromInteger(long value);

/// The fewest digits that read back as exactly `value`. Has an exponent only below 1e-6 and from 1e21 on. What isn't
/// finite gives "inf" or "nan", with its sign.
[[nodiscard]] RUV_EXPORT WispenString<char> StringFromFloat(double value);

/// `value` rounded to `decimals` places, without an exponent and never "-0". Dropping the trailing zeros drops a bare
/// point too: 1.5 gives "1.5" and 2 gives "2". What isn't finite gives "inf" or "nan", with its sign.
[[nodiscard]] RUV_EXPORT WispenString<wchar_t> WStringFromFloat(double value, int decimals, bool dropTrailingZeros);

// The readers skip white space, take a sign, and stop at the first character that doesn't belong to the number. A text
// that doesn't begin with a number gives `fallback`.

/// These two keep the low 32 bits, so that an unsigned value survives being written as a negative number.
[[nodiscard]] RUV_EXPORT int IntFromWString(WispenString<wchar_t> const& text, int fallback);
[[nodiscard]] RUV_EXPORT unsigned UIntFromString(WispenString<char> const& text, unsigned fallback);

/// A number beyond the type's range gives `fallback` too.
[[nodiscard]] RUV_EXPORT std::int64_t Int64FromWString(WispenString<wchar_t> const& text, std::int64_t fallback);

/// Always finite or `fallback`, which "inf", "nan" and a number beyond the type's range give too.
[[nodiscard]] RUV_EXPORT double FloatFromWString(WispenString<wchar_t> const& text, double fallback);

}  // namespace Qv
