#pragma once

#include "ruv/platform/base/Export.h"

#include <cstdint>

// The keys that are down at this moment, as `OS().ui()` reports them. Usable on any thread.

[[nodiscard]] RUV_EXPORT bool g_esc_pressed();
[[nodiscard]] RUV_EXPORT bool g_esc_or_space_pressed();

/// The bits of `KeyCode::kModifierMask` whose keys are down.
[[nodiscard]] RUV_EXPORT std::uint32_t getKeyboardModifiers();
