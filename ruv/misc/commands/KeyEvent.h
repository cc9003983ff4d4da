#pragma once

#include <cstdint>

/// What key bindings need to know of the application's keyboard layer.
struct KeyEvent {
    /// The other values are the application's own, and all count alike here.
    enum class eType : std::int32_t {
        press = 1,
    };
};
