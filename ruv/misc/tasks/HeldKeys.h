#pragma once

#include <cstdint>

// The keys that are down at this moment, as `OS().ui()` reports them. Usable on any thread.

/// The modifier bits of a key code.
namespace KeyModifier {
inline constexpr std::uint32_t kCommand = 0x100000;
inline constexpr std::uint32_t kShift = 0x1000000;
inline constexpr std::uint32_t kCtrl = 0x2000000;
inline constexpr std::uint32_t kAlt = 0x4000000;
}  // namespace KeyModifier

[[nodiscard]] bool g_esc_pressed();
[[nodiscard]] bool g_esc_or_space_pressed();

/// A mask of `KeyModifier` bits.
[[nodiscard]] std::uint32_t getKeyboardModifiers();
