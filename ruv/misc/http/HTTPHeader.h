#pragma once

#include "ruv/misc/core/WispenString.h"

#include <vector>

/// One header of an HTTP message. Names keep their letter case, and wide texts become UTF-8, with U+FFFD for a
/// character that UTF-8 can't carry. Nothing is checked, so a name or value may hold a line break.
struct HTTPHeader {
    HTTPHeader(WispenString<char> const& headerName, WispenString<char> const& headerValue);
    HTTPHeader(WispenString<wchar_t> const& headerName, WispenString<wchar_t> const& headerValue);

    /// The value is `first`, a space and `second`, as in "Authorization: Bearer token".
    HTTPHeader(WispenString<char> const& headerName, WispenString<char> const& first, WispenString<char> const& second);
    HTTPHeader(WispenString<wchar_t> const& headerName, WispenString<wchar_t> const& first,
               WispenString<wchar_t> const& second);

    /// Splits at the first colon; without one, the whole line is the name. The value loses the spaces before it, and
    /// the spaces and line breaks after it. The name isn't trimmed.
    explicit HTTPHeader(WispenString<char> const& line);

    /// "name: value", without a line end. Empty when the name is.
    [[nodiscard]] WispenString<char> asString() const;

    /// Replaces the value of the first header with exactly this name, letter case included, or else appends `header`.
    static void addUnique(HTTPHeader const& header, std::vector<HTTPHeader>& headers);

    WispenString<char> name;
    WispenString<char> value;
};
