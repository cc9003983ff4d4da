#pragma once

#include "ruv/platform/base/Export.h"

/// From 1 to `Cookie::kMaxMachineNumber`, but not `Cookie::kEffectsMachine`.
[[nodiscard]] RUV_EXPORT bool isValidMachineNum(int number) noexcept;

/// Looks up the number that this machine's stamps and cookies carry. `Cookie::getLocalMachineNumber` caches it.
///
/// The first of these that is there decides, even if its number isn't valid:
///  - the global setting "machine.num", or else the system registry's value of that name, unless 0;
///  - the file "c:\machine.num", or else "machine.num" in the current folder;
///  - "machine.num" in the application's local-state folder, which is made with a random number when it is missing.
///
/// Gives a valid number, or else logs a warning and gives 0.
[[nodiscard]] RUV_EXPORT int our_machine_number_get_from_file();
