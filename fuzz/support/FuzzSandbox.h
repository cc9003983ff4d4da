#pragma once

#include "ruv/misc/core/WispenString.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

// What the fuzz targets share. Before the first input, every target gets a private home: HOME, TMPDIR and the XDG
// folders point into a fresh temporary folder, which is removed at a normal exit, so nothing touches the real home.

namespace fuzz {

/// The folder where a target puts the files that it hands to readers, with a final '/'.
WispenString<wchar_t> const& scratchFolder();

/// Writes the bytes to `name` in the scratch folder, replacing it, and gives its path.
WispenString<wchar_t> fileHolding(std::wstring_view name, std::uint8_t const* data, std::size_t size);

/// The bytes as narrow text, which may hold NULs.
inline WispenString<char> textOf(std::uint8_t const* data, std::size_t size)
{
    return {reinterpret_cast<char const*>(data), static_cast<unsigned>(size)};
}

/// The bytes up to the first NUL, and then those after it, so that one input can feed two readers.
std::pair<std::string_view, std::string_view> splitAtNul(std::uint8_t const* data, std::size_t size);

}  // namespace fuzz
