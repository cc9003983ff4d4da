#pragma once

#include "ruv/platform/base/Export.h"

/// The version of the library that is loaded: four numbers between full stops. The text is static.
RUV_EXPORT char const* miscDllVersionStr();
