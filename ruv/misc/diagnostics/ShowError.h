#pragma once

#include "ruv/platform/base/Export.h"

/// When `show` is true, shows the message in a box titled with the product's name. The watchdog is kept fed for as long
/// as the box waits for the user.
RUV_EXPORT void showError(char const* message, bool show);
