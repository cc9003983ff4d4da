#pragma once

#include <cstdint>

// The keys that are down at this moment, as `OS().ui()` reports them. Usable on any thread.

[[nodiscard]] bool g_esc_pressed();
[[nodiscard]] bool g_esc_or_space_pressed();

/// The bits of `KeyCode::kModifierMask` whose keys are down.
[[nodiscard]] std::uint32_t getKeyboardModifiers();
