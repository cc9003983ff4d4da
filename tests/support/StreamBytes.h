#pragma once

#include "ruv/misc/persist/BufferPStream.h"

#include <functional>
#include <string>
#include <string_view>

namespace support {

/// The bytes that pairs of hexadecimal digits stand for. Blanks are ignored, and text in single quotes stands for
/// itself: "'$' 00 02".
std::string bytes(std::string_view notation);

/// All that `pack` writes to a fresh stream.
std::string packedBy(std::function<void(PStream&)> const& pack);

/// A stream that reads exactly these bytes.
BufferPStream streamOver(std::string_view stored);

}  // namespace support
