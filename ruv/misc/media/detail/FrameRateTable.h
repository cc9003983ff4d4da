/*
 * Holds the fixed facts of each frame rate in one constant table and looks them up by the rate's
 * numeric value. As that value is the index, the rows must stand in the order of the enumerators,
 * and a new rate needs its row at the matching place. One lookup gives a whole row and treats an
 * invalid rate as `none`; the other reads a single column and hands an invalid rate back
 * unchanged.
 */
#pragma once

#include "ruv/misc/media/FrameRate.h"

#include <cstdint>
#include <iterator>

namespace Qv::detail {

// The last four columns are rates themselves, so `relatedRate` can pick one through a member
// pointer.
struct FrameRateFacts {
    // Differs in every row, unlike the nominal number: 24 and 48D2 both show "24".
    char const* persistable;
    char const* nominal;  ///< The number shown to the user. Null where there is none to show.
    // Whole even where the rate isn't: 24 for 23.98, 12 for 12.5. Divided rates and those ending
    // in F hold 24, whatever their base. The largest, 240, still fits 8 bits.
    std::uint8_t ticksPerSecond;
    bool has1001Factor;  ///< Such a rate's value is one above that of its whole rate.
    // The rate without its 1001 factor, divisor or F: 60MD2 gives `fps60`.
    FrameRate base;
    // Fast and slow rates move to a common one and keep their 1001 factor: 120M gives 60M, 12
    // gives 24. Divided rates and those ending in F give themselves.
    FrameRate playback;
    // Has no 1001 factor in any row: 30M gives 30. Divided rates and those ending in F give 24,
    // even 25D2, and so does `none`.
    FrameRate project;
    // Differs from `playback` only for 48 and 48M, which stay as they are here.
    FrameRate sequence;
};

using enum FrameRate;

/// Indexed by a rate's value.
// clang-format off
inline constexpr FrameRateFacts kFrameRates[] = {
    // stored  nominal   ticks  1001   base     playback  project  sequence
    {"",       nullptr,  24,    false, none,    none,     fps24,   none},
    {"24",     "24",     24,    false, fps24,   fps24,    fps24,   fps24},
    {"24M",    "23.98",  24,    true,  fps24,   fps24M,   fps24,   fps24M},
    {"25",     "25",     25,    false, fps25,   fps25,    fps25,   fps25},
    {"30",     "30",     30,    false, fps30,   fps30,    fps30,   fps30},
    {"30M",    "29.97",  30,    true,  fps30,   fps30M,   fps30,   fps30M},
    {"48",     "48",     48,    false, fps48,   fps24,    fps48,   fps48},
    {"48M",    "47.95",  48,    true,  fps48,   fps24M,   fps48,   fps48M},
    {"50",     "50",     50,    false, fps50,   fps50,    fps50,   fps50},
    {"60",     "60",     60,    false, fps60,   fps60,    fps60,   fps60},
    {"60M",    "59.94",  60,    true,  fps60,   fps60M,   fps60,   fps60M},
    {"24D2",   "12",     24,    false, fps24,   fps24D2,  fps24,   fps24D2},
    {"24MD2",  "11.99",  24,    false, fps24,   fps24MD2, fps24,   fps24MD2},
    {"25D2",   "12.5",   24,    false, fps25,   fps25D2,  fps24,   fps25D2},
    {"30D2",   "15",     24,    false, fps30,   fps30D2,  fps24,   fps30D2},
    {"30MD2",  "14.98",  24,    false, fps30,   fps30MD2, fps24,   fps30MD2},
    {"48D2",   "24",     24,    false, fps48,   fps48D2,  fps24,   fps48D2},
    {"48MD2",  "23.98",  24,    false, fps48,   fps48MD2, fps24,   fps48MD2},
    {"50D2",   "25",     24,    false, fps50,   fps50D2,  fps24,   fps50D2},
    {"60D2",   "30",     24,    false, fps60,   fps60D2,  fps24,   fps60D2},
    {"60MD2",  "29.97",  24,    false, fps60,   fps60MD2, fps24,   fps60MD2},
    {"24D3",   "8",      24,    false, fps24,   fps24D3,  fps24,   fps24D3},
    {"24MD3",  "7.99",   24,    false, fps24,   fps24MD3, fps24,   fps24MD3},
    {"25D3",   "8.33",   24,    false, fps25,   fps25D3,  fps24,   fps25D3},
    {"30D3",   "10",     24,    false, fps30,   fps30D3,  fps24,   fps30D3},
    {"30MD3",  "9.99",   24,    false, fps30,   fps30MD3, fps24,   fps30MD3},
    {"48D3",   "16",     24,    false, fps48,   fps48D3,  fps24,   fps48D3},
    {"48MD3",  "15.98",  24,    false, fps48,   fps48MD3, fps24,   fps48MD3},
    {"50D3",   "16.67",  24,    false, fps50,   fps50D3,  fps24,   fps50D3},
    {"60D3",   "20",     24,    false, fps60,   fps60D3,  fps24,   fps60D3},
    {"60MD3",  "19.98",  24,    false, fps60,   fps60MD3, fps24,   fps60MD3},
    {"24F",    nullptr,  24,    false, fps24,   fps24F,   fps24,   fps24F},
    {"25F",    nullptr,  24,    false, fps25,   fps25F,   fps24,   fps25F},
    {"30F",    nullptr,  24,    false, fps30,   fps30F,   fps24,   fps30F},
    {"48F",    nullptr,  24,    false, fps48,   fps48F,   fps24,   fps48F},
    {"12",     "12",     12,    false, fps12,   fps24,    fps24,   fps24},
    {"12M",    "11.99",  12,    true,  fps12,   fps24M,   fps24,   fps24M},
    {"12.5",   "12.5",   12,    false, fps12_5, fps25,    fps25,   fps25},
    {"15",     "15",     15,    false, fps15,   fps30,    fps30,   fps30},
    {"15M",    "14.99",  15,    true,  fps15,   fps30M,   fps30,   fps30M},
    {"20",     "20",     20,    false, fps20,   fps24,    fps24,   fps24},
    {"80",     "80",     80,    false, fps80,   fps60,    fps30,   fps60},
    {"90",     "90",     90,    false, fps90,   fps30,    fps30,   fps30},
    {"100",    "100",    100,   false, fps100,  fps50,    fps25,   fps50},
    {"120",    "120",    120,   false, fps120,  fps60,    fps30,   fps60},
    {"120M",   "119.88", 120,   true,  fps120,  fps60M,   fps30,   fps60M},
    {"240",    "240",    240,   false, fps240,  fps60,    fps30,   fps60},
    {"240M",   "239.76", 240,   true,  fps240,  fps60M,   fps30,   fps60M},
};
// clang-format on

inline constexpr FrameRate kFirstFrameRate = fps24;
inline constexpr FrameRate kLastFrameRate = fps240M;
// Stops the build when a row is missing or surplus, but can't tell whether two rows are in the
// wrong order.
static_assert(std::size(kFrameRates) == static_cast<std::size_t>(kLastFrameRate) + 1);

/// The one rate that its whole ticks fall short of.
inline constexpr double kTwelveAndAHalf = 12.5;

/// An invalid value has the facts of `none`.
constexpr FrameRateFacts const& factsOf(FrameRate rate) noexcept
{
    return kFrameRates[static_cast<std::size_t>(rate <= kLastFrameRate ? rate : none)];
}

/// The rate in a column of the table. An invalid value stands for itself.
constexpr FrameRate relatedRate(FrameRate rate, FrameRate FrameRateFacts::*column) noexcept
{
    // Tested here because the fallback in `factsOf` would turn an invalid rate into the entry of
    // `none`, which is `fps24` in the project column.
    return rate <= kLastFrameRate ? factsOf(rate).*column : rate;
}

constexpr FrameRate advanced(FrameRate rate, int steps) noexcept
{
    // Unsigned, so a negative step wraps round: `fps30` is 4, and -1 gives 3, `fps25`. One step
    // back from `none` gives 4294967295, which `factsOf` treats as `none`.
    return FrameRate{static_cast<std::uint32_t>(rate) + static_cast<std::uint32_t>(steps)};
}

}  // namespace Qv::detail
