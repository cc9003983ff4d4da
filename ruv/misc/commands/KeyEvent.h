#pragma once

#include "ruv/platform/base/Export.h"

#include <cstdint>

/// What key bindings need to know of the application's keyboard layer.
struct RUV_EXPORT KeyEvent {
    /// The other values are the application's own, and all count alike here.
    enum class eType : std::int32_t {
        press = 1,
    };
};
