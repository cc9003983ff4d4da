#pragma once

#include "ruv/misc/core/WispenString.h"

#include <cstdio>

// Points the standard streams elsewhere without ever closing them, as a failing `freopen` would. What a stream has
// buffered goes to its old destination first. One thread at a time.
namespace Qv::detail {

/// When the file can't be opened, the stream stays as it is.
void redirectStream(std::FILE* stream, WispenString<wchar_t> const& path, bool append);

/// Notes where standard output goes now. Only the first call counts.
void rememberConsole();

/// Sends standard output to the place that was noted, or to the null device if it went nowhere then. Does nothing
/// before `rememberConsole`.
void returnToConsole();

}  // namespace Qv::detail
