/*
 * Chooses the largest unit that fits into the size at least once, and prints the size in that
 * unit.
 */
#include "ruv/misc/core/ByteCountText.h"

#include "ruv/platform/base/PrivateLocale.h"

#include <algorithm>
#include <array>
#include <cwchar>

namespace {

struct Unit {
    unsigned long bytes;
    wchar_t const* name;
    bool takesDecimal;
};

constexpr Unit kUnitsLargestFirst[] = {
    {1ul << 40, L"TB", true},  {1ul << 30, L"GB", true}, {1ul << 20, L"MB", true},
    {1ul << 10, L"KB", false}, {1, L"bytes", false},
};

Unit const& unitFor(unsigned long bytes)
{
    // Raising 0 to 1 lets it match the last unit, so the search can't come back empty.
    return *std::ranges::find_if(kUnitsLargestFirst,
                                 [&](Unit const& unit) { return unit.bytes <= std::max(bytes, 1ul); });
}

}  // namespace

WispenString<wchar_t> bytesAsString(unsigned long bytes, bool withDecimal)
{
    Unit const& unit = unitFor(bytes);
    // 1,572,864 bytes give 1.5, printed as "1.5 MB" or "1 MB". The decimal is rounded, so one byte
    // less than 1 GB prints as "1024.0 MB".
    double const amount = static_cast<double>(bytes) / static_cast<double>(unit.bytes);

    Qv::ScopedPrivateLocale const locale;
    std::array<wchar_t, 32> text;
    if (withDecimal && unit.takesDecimal)
        std::swprintf(text.data(), text.size(), L"%.1lf %ls", amount, unit.name);
    else
        std::swprintf(text.data(), text.size(), L"%d %ls", static_cast<int>(amount), unit.name);
    return text.data();
}
