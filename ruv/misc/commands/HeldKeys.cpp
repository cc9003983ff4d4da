#include "ruv/misc/commands/HeldKeys.h"

#include "ruv/misc/commands/ComplexKeyboardEvent.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iUserInterface.h"

#include <initializer_list>

namespace {
constexpr std::uint32_t kEscapeKey = 27;
constexpr std::uint32_t kSpaceKey = 32;
}  // namespace

bool g_esc_pressed()
{
    return OS().ui().isKeyDown(kEscapeKey);
}

bool g_esc_or_space_pressed()
{
    return g_esc_pressed() || OS().ui().isKeyDown(kSpaceKey);
}

std::uint32_t getKeyboardModifiers()
{
    using namespace KeyCode;
    std::uint32_t held = 0;
    for (std::uint32_t const modifier : {kCtrl, kShift, kAlt, kFourthModifier}) {
        if (OS().ui().isKeyDown(modifier))
            held |= modifier;
    }
    return held;
}
