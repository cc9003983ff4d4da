#pragma once

// Picking names by how they begin. These patterns are not the file service's: only '?' is special, and it stands for
// any one character. Letter case counts. Any thread may call.

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <vector>

/// Whether the text begins with the pattern, so "abcdef" matches "a?c". The flag has no effect.
[[nodiscard]] RUV_EXPORT bool matchString(WispenString<wchar_t> const& text, WispenString<wchar_t> const& pattern,
                                          bool = false);

/// Appends the name of each file and folder in the tree that matches one of the patterns. Always true.
///
/// The names come without their folders, whatever the flag says.
RUV_EXPORT bool getDirListing(WispenString<wchar_t> const& folder, std::vector<WispenString<wchar_t>>& names,
                              std::vector<WispenString<wchar_t>> const& patterns, bool = true);
RUV_EXPORT bool getDirListing(WispenString<wchar_t> const& folder, StdVector<WispenString<wchar_t>>& names,
                              StdVector<WispenString<wchar_t>> const& patterns, bool = true);
