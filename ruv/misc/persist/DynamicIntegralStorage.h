#pragma once

#include "ruv/misc/persist/PStream.h"

#include <concepts>
#include <limits>

/// A number that is stored as a `Small` while it is below that type's maximum, and else as that maximum followed by a
/// `Large`.
template <std::unsigned_integral Small, std::unsigned_integral Large>
struct DynamicIntegralStorage {
    static_assert(sizeof(Small) < sizeof(Large));

    static constexpr Small kEscape = std::numeric_limits<Small>::max();

    constexpr DynamicIntegralStorage(Large number = 0) noexcept : value(number) {}

    void pack(PStream& stream) const
    {
        if (value < kEscape)
            stream << static_cast<Small>(value);
        else
            stream << kEscape << value;
    }

    /// A number that is cut short fails the stream and reads as 0.
    void unpack(PStream& stream)
    {
        Small first = 0;
        stream >> first;
        if (first == kEscape)
            stream >> value;
        else
            value = first;
    }

    Large value;
};
