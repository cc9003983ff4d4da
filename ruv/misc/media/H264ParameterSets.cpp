/*
 * Walks from start code to start code and reads the unit type from the byte after each, until both
 * kinds of parameter set have turned up, in either order, or the block runs out.
 */
#include "ruv/misc/media/H264ParameterSets.h"

#include "ruv/misc/core/ByteBufferImpl.h"

#include <string_view>

namespace {

/// The four-byte start code ends in this one.
constexpr std::string_view kStartCode("\0\0\1", 3);

constexpr int kUnitTypeMask = 0x1F;
constexpr int kSequenceParameterSet = 7;
constexpr int kPictureParameterSet = 8;

std::string_view bytesOf(iMemHolder const& holder)
{
    auto const* const first = reinterpret_cast<char const*>(holder.getBuffer());
    if (!first)
        return {};
    // Once a queue has read from such a buffer, `getBuffer` lies inside the block that `getSize` measures.
    auto const* const byteBuffer = dynamic_cast<ByteBufferImpl const*>(&holder);
    return {first, byteBuffer ? byteBuffer->reach() : holder.getSize()};
}

}  // namespace

bool Media::sps_pps_present(Qv::Ptr<iMemHolder> const& buffer)
{
    std::string_view rest = buffer ? bytesOf(*buffer) : std::string_view();
    bool hasSequenceSet = false;
    bool hasPictureSet = false;
    while (!hasSequenceSet || !hasPictureSet) {
        auto const start = rest.find(kStartCode);
        // A start code at the very end has no header byte after it, so it can't count.
        if (start == rest.npos || start + kStartCode.size() == rest.size())
            return false;
        auto const header = start + kStartCode.size();
        // The type is the low five bits: 0x67 gives 7 and 0x68 gives 8. The mask also clears the
        // sign bits that a signed `char` would bring along.
        int const unitType = rest[header] & kUnitTypeMask;
        hasSequenceSet |= unitType == kSequenceParameterSet;
        hasPictureSet |= unitType == kPictureParameterSet;
        rest.remove_prefix(header + 1);
    }
    return true;
}
