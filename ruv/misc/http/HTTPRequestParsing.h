#pragma once

#include "ruv/misc/core/StringList.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/WispenVector.h"
#include "ruv/platform/base/AttribValuePair.h"
#include "ruv/platform/base/Export.h"

// Takes apart HTTP/1.x requests that are held in memory, without a server. Any input is safe, on any thread.

/// What `parseHeaders` gives.
enum eHTTPStatus : unsigned {
    kHTTPContinue = 100,  ///< Part of the body is still to come.
    kHTTPOK = 200,
    kHTTPBadRequest = 400,
};

/// Splits a request, and gives an `eHTTPStatus`. What was written before a failure stays written.
///
/// - `path` has no leading slash, and isn't decoded or checked. One of fewer than four characters is a bad request.
/// - `headerLines` is appended to. The first new line is the protocol version.
/// - `body` is written only when exactly as many bytes follow the blank line as a Content-Length above 0 announces.
///   More is a bad request, as is a length that is negative or above 2,147,483,647.
/// - `encoding` becomes "zlib" when the client accepts deflate, or else "gzip" when it accepts that, or else stays.
[[nodiscard]] RUV_EXPORT unsigned parseHeaders(WispenString<char> const& request, WispenString<char>& method,
                                               WispenString<char>& path, StringList& headerLines,
                                               WispenString<char>& body, WispenString<char>& encoding);

/// One pair, valid or not, for each piece between the '&'s after the first '?'. Nothing is decoded or trimmed. Empty
/// pieces are dropped, except that a query which is empty or a lone '&' gives one empty pair.
[[nodiscard]] RUV_EXPORT WispenVector<Qv::AttribValuePair> getKeyValuePairs(WispenString<char> const& url);
