#pragma once

#include "ruv/platform/base/Export.h"

#include <limits>

class Cookie;
class IdStamp;

// Tuning settings: each lookup gives what `GlobalConfig()` holds under the name, without a section, or else `dflt`.
//
//     int const threads = config_int("numReaderThreads", 16, 1, 64);
//
// `config_int`, `config_double` and `config_string` add two lines to the `ConfigLog` at every call that finds the
// default overridden, so read a setting once and keep it. Never read a secret through them. Any thread may call.

/// A stored value is raised to `min` and then lowered to `max`. The default itself is never clamped.
[[nodiscard]] RUV_EXPORT int config_int(char const* name, int dflt, int min = std::numeric_limits<int>::min(),
                                        int max = std::numeric_limits<int>::max());

/// A value that is `TolerantEq` to the default isn't logged.
[[nodiscard]] RUV_EXPORT double config_double(char const* name, double dflt);

/// Copies up to `length` characters into a buffer of `length + 1`, and fills the rest with NULs.
RUV_EXPORT void config_string(char const* name, char* buffer, int length, char const* dflt);

/// Gives `dflt` itself, which may be null, unless the setting differs from it. A text that does is logged once, and is
/// valid and the answer for the rest of the process: under that name in any letter case, and whatever is stored later.
[[nodiscard]] RUV_EXPORT char const* config_string(char const* name, char const* dflt);

[[nodiscard]] RUV_EXPORT bool config_Bool(char const* name, bool dflt);
[[nodiscard]] RUV_EXPORT Cookie config_cookie(char const* name, Cookie const& dflt);
[[nodiscard]] RUV_EXPORT IdStamp config_IdStamp(char const* name, IdStamp const& dflt);
