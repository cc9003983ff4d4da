/*
 * Translates bit depths to and from their stored and shown texts through one table, `kDepths`.
 * Each lookup searches one column with `findRow` and reads another from the row found, so a depth
 * added as a row is known to all the conversions, but not to the export list, which is written out
 * apart.
 */
#include "ruv/misc/media/BitDepth.h"

#include "ruv/misc/config/ResourceStrings.h"
#include "ruv/misc/media/detail/FindRow.h"
#include "ruv/misc/media/detail/UnknownText.h"
#include "ruv/platform/base/NoDestructor.h"

namespace Qv {

using detail::findRow;

namespace {

struct Depth {
    BitDepth value;
    char const* persistable;
    wchar_t const* display;
};

// The order matters, as `getAllBitDepths` hands out the rows as they stand, lowest first.
constexpr Depth kDepths[] = {
    {BitDepth::bits8, "8", L"8-bit"},    {BitDepth::bits10, "10", L"10-bit"}, {BitDepth::bits12, "12", L"12-bit"},
    {BitDepth::bits16, "16", L"16-bit"}, {BitDepth::bits24, "24", L"24-bit"}, {BitDepth::bits32, "32", L"32-bit"},
};

}  // namespace

void getAllBitDepths(std::vector<BitDepth>& depths)
{
    for (Depth const& row : kDepths)
        depths.push_back(row.value);
}

std::vector<BitDepth> const& getExportBitDepths()
{
    // A local static is built once, at the first call, even when several threads race to it.
    static NoDestructor<std::vector<BitDepth>> const depths(std::vector{BitDepth::bits8, BitDepth::bits10});
    return *depths;
}

WispenString<char> getPersistableString(BitDepth depth)
{
    // `bits10` has the value 2, so its text "10" has to come from the table and not from the
    // number.
    Depth const* const row = findRow(kDepths, &Depth::value, depth);
    return row ? row->persistable : "";
}

BitDepth getBitDepthFromPersistableString(WispenString<char> const& text)
{
    Depth const* const row = findRow(kDepths, &Depth::persistable, text);
    return row ? row->value : BitDepth::none;
}

WispenString<wchar_t> getDisplayString(BitDepth depth)
{
    Depth const* const row = findRow(kDepths, &Depth::value, depth);
    return row ? row->display : resourceStrW(detail::kUnknownText);
}

BitDepth getBitDepthFromDisplayString(WispenString<wchar_t> const& text)
{
    Depth const* const row = findRow(kDepths, &Depth::display, text);
    return row ? row->value : BitDepth::none;
}

}  // namespace Qv
