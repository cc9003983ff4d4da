#pragma once

#include "ruv/misc/core/WispenString.h"

/// An http or https URL, split for making a request. `ParseURIExt` is for texts that may be anything else.
struct ParsedURI {
    /// Checks nothing: a text that doesn't begin with "http://" is taken to begin with the 8 characters of "https://".
    /// A text no longer than that prefix has empty parts, and one without a slash after the host an empty path.
    explicit ParsedURI(WispenString<wchar_t> const& url);

    WispenString<wchar_t> hostPart;  ///< With the port, if one is written.
    WispenString<wchar_t> path;      ///< All that follows the slash after the host, the query included.
    bool secure = false;             ///< Whether the text begins with "https".
};
