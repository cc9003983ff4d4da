#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <optional>

/// A URI or a relative reference, split by the rules of RFC 3986. Nothing is percent-decoded.
struct RUV_EXPORT ParseURIExt {
    /// Each part lacks its delimiters. One that is present may be empty, as the query of "page?" is.
    struct URIParts {
        /// Each segment after a slash, even for a relative reference. Empty when there is no segment.
        [[nodiscard]] WispenString<wchar_t> getFullPath() const;

        std::optional<WispenString<wchar_t>> scheme;
        std::optional<WispenString<wchar_t>> userInfo;
        std::optional<WispenString<wchar_t>> host;  ///< An IPv6 address lacks its brackets.
        std::optional<WispenString<wchar_t>> port;
        std::optional<WispenString<wchar_t>> query;
        std::optional<WispenString<wchar_t>> fragment;
        StdVector<WispenString<wchar_t>> pathSegments;  ///< Empty ones included.
    };

    /// An empty or malformed text isn't valid, and has no parts.
    explicit ParseURIExt(WispenString<wchar_t> const& text);

    bool valid = false;
    URIParts parts;
};
