#pragma once

#include "ruv/misc/core/GrowString.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/PrivateLocale.h"

#include <algorithm>
#include <cstdlib>

// The conversions that records, fields and settings share. None depends on the process's locale.

namespace Qv::detail {

inline constexpr int kDecimal = 10;
inline constexpr int kHexadecimal = 16;

/// The low 32 bits of what `strtol` reads.
inline int leadingInt(WispenString<char> const& text, int base = kDecimal)
{
    return static_cast<int>(strtol_l(text.c_str(), nullptr, base, privateLocale()));
}

/// What `strtod` reads.
inline double leadingDouble(WispenString<char> const& text)
{
    return strtod_l(text.c_str(), nullptr, privateLocale());
}

inline WispenString<char> withEightDecimals(double value)
{
    return GrowString().appendFormatted("%.8lf", value).c_str();
}

/// Fills all of a buffer of `length + 1`: with as much of the text as fits before a terminator, and then with NULs.
inline void copyTerminated(WispenString<char> const& text, char* buffer, int length)
{
    auto const count = static_cast<unsigned>(std::max(length, 0));
    StringHelpers::copy(buffer, text.c_str(), count);
    buffer[count] = '\0';
}

}  // namespace Qv::detail
