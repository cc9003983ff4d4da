#pragma once

#include "ruv/misc/core/WispenString.h"

#include <string>
#include <string_view>

// Both go straight to the disk, so they work, and aren't counted, whichever file service is in place.
namespace support {

/// Makes the file hold exactly `bytes`, creating its folders if need be. Gives back the path. Throws on failure.
WispenString<wchar_t> writeFile(WispenString<wchar_t> const& path, std::string_view bytes);

/// Throws when the file can't be opened.
std::string readFile(WispenString<wchar_t> const& path);

}  // namespace support
