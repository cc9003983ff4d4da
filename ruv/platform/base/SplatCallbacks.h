#pragma once

#include "ruv/platform/base/Export.h"

#include <functional>

/// Has `callback` told the message of a fatal stop, just before the process aborts. It stays for the life of the
/// process. An empty function is ignored. Thread-safe.
RUV_EXPORT void addSplatCallback(std::function<void(char const* message)> callback);

/// Runs the callbacks as they were added, with no lock held. An exception ends the run and passes to the caller.
RUV_EXPORT void callSplatCallbacks(char const* message);
