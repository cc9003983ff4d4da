#pragma once

#include "ruv/platform/base/Export.h"

#include <cstdint>

namespace Cmd {

/// What a handler is told about its call.
struct RUV_EXPORT Context {
    /// Only a command with `CommandMapRec::kAllKeyEvents` hears of keys.
    enum class eKind : std::uint32_t {
        plain = 0,
        keyPress = 1,
        otherKeyEvent = 2,
    };

    eKind kind = eKind::plain;
    std::uint64_t reserved = 0;
    void* userPointer = nullptr;
};

/// A command's handler. May be empty, as it is when made from a null function.
class RUV_EXPORT Function {
public:
    Function() = default;
    Function(void (*function)());

    /// The function finds `userPointer` in its context, whatever the caller put there.
    Function(void (*function)(Context const&), void* userPointer);

    explicit operator bool() const noexcept { return withoutContext_ || withContext_; }

    /// Does nothing when empty. The function may destroy or overwrite this object.
    void operator()(Context context) const;

private:
    void (*withoutContext_)() = nullptr;
    void (*withContext_)(Context const&) = nullptr;
    void* userPointer_ = nullptr;
};

}  // namespace Cmd
