#pragma once

#include "ruv/misc/core/WispenString.h"

/// A size for people to read, in units of 1,024: "1023 bytes", "1 KB", "1.5 MB", and so on for "GB" and "TB". Only
/// megabytes and above can have the decimal; without it the number is rounded down.
[[nodiscard]] WispenString<wchar_t> bytesAsString(unsigned long bytes, bool withDecimal);
