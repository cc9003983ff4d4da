/*
 * Turns a rate and its drop-frame flag into an edit list code and back. Writing goes by groups of
 * rates and reading by a table, so a round trip can change the rate: 50 is written as "P" and read
 * as 25. "N24" and "ND24" are read but not written.
 */
#include "ruv/misc/media/TVStandard.h"

#include "ruv/misc/media/FrameRateRelations.h"
#include "ruv/misc/media/detail/FindRow.h"

#include <string_view>

using Qv::FrameRate;

namespace {

struct Code {
    std::string_view text;
    TCInf standard;
};

constexpr Code kCodes[] = {
    {"P", {FrameRate::fps25, false}},   {"N", {FrameRate::fps30M, false}},  {"ND", {FrameRate::fps30M, true}},
    {"P24", {FrameRate::fps24, false}}, {"N24", {FrameRate::fps24, false}}, {"ND24", {FrameRate::fps24, true}},
};

}  // namespace

char const* tv_standard_to_edlstr(TCInf const& standard)
{
    if (Qv::isAssociatedWith30FrameLabel(standard.frameRate))
        return standard.dropFrame ? "ND" : "N";
    return standard.frameRate == FrameRate::fps25 || standard.frameRate == FrameRate::fps50 ? "P" : "P24";
}

TCInf edlstr_to_tv_standard(char const* code)
{
    // Null is tested first, because a `std::string_view` cannot be made from it.
    Code const* const known = code ? Qv::detail::findRow(kCodes, &Code::text, code) : nullptr;
    return known ? known->standard : TCInf{};
}
