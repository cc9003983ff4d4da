/*
 * Takes bits from the current byte and loads the next one from the buffer only when none are left,
 * so a field may span bytes.
 */
#include "ruv/misc/core/BitReader.h"

#include <algorithm>

bool BitReader::getNextByte()
{
    if (!buffer_ || nextByte_ >= buffer_->getUsed())
        return false;
    currentByte_ = buffer_->getBuffer()[nextByte_++];
    bitsLeft_ = kBitsPerByte;
    return true;
}

bool BitReader::getNextByteIfNeeded()
{
    return bitsLeft_ > 0 || getNextByte();
}

bool BitReader::getInUnsigned(int count, unsigned& value)
{
    value = 0;
    while (count > 0) {
        if (!getNextByteIfNeeded())
            return false;
        // After 3 bits of a byte, a 10-bit read takes its remaining 5 and then 5 of the next,
        // leaving 3 there. At most 8 are taken per turn, which keeps the shifts in range.
        int const taken = std::min(count, bitsLeft_);
        bitsLeft_ -= taken;
        count -= taken;
        unsigned const mask = (1u << taken) - 1;
        value = (value << taken) | ((currentByte_ >> bitsLeft_) & mask);
    }
    return true;
}

bool BitReader::getInInt(int count, int& value)
{
    unsigned bits = 0;
    bool const complete = getInUnsigned(count, bits);
    value = static_cast<int>(bits);
    return complete;
}

bool BitReader::skipBits(int count)
{
    unsigned skipped = 0;
    return getInUnsigned(count, skipped);
}
