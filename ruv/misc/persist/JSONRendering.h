#pragma once

// A JSON tree as indented lines, for people to read. It can't be parsed back: nothing is escaped, numbers are rounded
// to single precision and two decimals, arrays get braces, and the members come sorted by kind.

#include "ruv/misc/core/WispenVector.h"
#include "ruv/misc/persist/JSONElement.h"

namespace JSON {

/// Lines deeper than this are indented as lines at this depth, so that the text grows with the tree and not with the
/// square of its depth.
inline constexpr unsigned kMaxIndentedDepth = 32;

/// Appends the lines of the element's members, indented three spaces for each level from `depth` on, up to
/// `kMaxIndentedDepth`. Nothing for null. Takes memory in proportion to the tree, whatever its depth.
void toStrings(Qv::Ptr<Element> const& element, WispenVector<WispenString<wchar_t>>& lines, unsigned short depth);

/// The members' lines between the lines "{" and "}", which are there even for null.
[[nodiscard]] WispenVector<WispenString<wchar_t>> toStrings(Qv::Ptr<Element> const& element);

/// Writes those lines to the log.
void log(Qv::Ptr<Element> const& element);

}  // namespace JSON
