#pragma once

#include "ruv/platform/base/Export.h"

/// Milliseconds since 1970 by the clock of `OS().threads()`, which never goes back. Use it for differences.
RUV_EXPORT double msecsNow();
