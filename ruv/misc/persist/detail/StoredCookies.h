#pragma once

// The stream form of every collection of cookies: a 32-bit count, then each cookie's text without its sub-type.

#include "ruv/misc/persist/Cookie.h"

#include <span>
#include <vector>

class PStream;

namespace Qv::detail {

void packCookies(PStream& stream, std::span<Cookie const> cookies);

/// A text that doesn't parse gives the invalid cookie. Where the stream ends early it fails, and the cookies that were
/// whole are the result.
[[nodiscard]] std::vector<Cookie> unpackCookies(PStream& stream);

}  // namespace Qv::detail
