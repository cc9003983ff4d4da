#pragma once

#include "ruv/misc/core/WispenString.h"

#include <cstdint>
#include <vector>

// Bit depths and their texts. Usable on any thread. A text must match exactly, and an unknown one gives `none`.

namespace Qv {

enum class BitDepth : std::uint32_t { none = 0, bits8 = 1, bits10 = 2, bits12 = 3, bits16 = 4, bits24 = 5, bits32 = 6 };

/// Appends them in ascending order, without `none`.
void getAllBitDepths(std::vector<BitDepth>& depths);

/// 8 and 10 bits. One list for the whole process, valid until it ends.
[[nodiscard]] std::vector<BitDepth> const& getExportBitDepths();

/// "10". Empty for an invalid depth.
[[nodiscard]] WispenString<char> getPersistableString(BitDepth depth);
[[nodiscard]] BitDepth getBitDepthFromPersistableString(WispenString<char> const& text);

/// "10-bit", in every language. The localised "Unknown" for an invalid depth.
[[nodiscard]] WispenString<wchar_t> getDisplayString(BitDepth depth);
[[nodiscard]] BitDepth getBitDepthFromDisplayString(WispenString<wchar_t> const& text);

}  // namespace Qv
