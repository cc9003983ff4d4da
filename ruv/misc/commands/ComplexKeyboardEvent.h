#pragma once

#include "ruv/platform/base/Export.h"

#include <compare>
#include <cstdint>

/// The parts of a key code. Bits that have no name here mean nothing.
namespace KeyCode {

/// A character, a control code, or the number of an extended key or a console button.
inline constexpr std::uint32_t kNumberMask = 0x0000'FFFF;

inline constexpr std::uint32_t kFourthModifier = 0x0010'0000;
inline constexpr std::uint32_t kShift = 0x0100'0000;
inline constexpr std::uint32_t kCtrl = 0x0200'0000;
inline constexpr std::uint32_t kAlt = 0x0400'0000;
inline constexpr std::uint32_t kModifierMask = kFourthModifier | kShift | kCtrl | kAlt;

/// A function key, a cursor key or another key without a character.
inline constexpr std::uint32_t kExtended = 0x0800'0000;

/// A button of an external control console.
inline constexpr std::uint32_t kConsoleButton = 0x1000'0000;

/// Shown with a "*" in front.
inline constexpr std::uint32_t kMarked = 0x2000'0000;

inline constexpr std::uint32_t kNumericKeypad = 0x8000'0000;

}  // namespace KeyCode

/// What a command can be bound to: one key, or two. All zero stands for no key. Ordered field by field.
struct RUV_EXPORT ComplexKeyboardEvent {
    /// The `mode` of single keys, and of a second key that follows the first.
    static constexpr std::int32_t kThen = 0;

    /// The `mode` of a second key that is pressed while the first is held. Any value but `kThen` counts as this.
    static constexpr std::int32_t kPlus = 1;

    auto operator<=>(ComplexKeyboardEvent const&) const = default;

    std::uint32_t firstKey = 0;  ///< 0 for a single key.
    std::uint32_t key = 0;
    std::int32_t mode = kThen;
};
