#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"

/// Builds the paths of URLs from pieces, on any thread. Nothing is percent-encoded or checked: a piece that holds "?"
/// or
/// ".." keeps it.
class URIBuilder {
public:
    using Text = WispenString<wchar_t>;

    URIBuilder() = delete;

    /// Puts a slash between the two unless either brings one; when both do, both stay. An empty `b` gives `a`.
    [[nodiscard]] static Text join(Text const& a, Text const& b);

    [[nodiscard]] static Text join(Text const& a, int number);
    [[nodiscard]] static Text join(Text const& a, WispenString<char> const& utf8);
    [[nodiscard]] static Text join(Text const& a, Text const& b, Text const& c);
    [[nodiscard]] static Text join(Text const& a, Text const& b, Text const& c, Text const& d);

    /// Joins each piece to the empty text, so a result that isn't empty begins with a slash.
    [[nodiscard]] static Text join(StdVector<Text> const& pieces);
};
