#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"

#include <span>

namespace Qv::Platform {

/// What the files loaded in the process say of a code address: its function, from the symbol tables (which name
/// functions that no table of dynamic symbols does), and its source line, where the file carries line tables.
struct FrameName {
    WispenString<char> function;  ///< Demangled; empty when no table names it.
    WispenString<char> place;     ///< "file:line"; empty when the file has no line tables.
};

/// Looks up the addresses that a call stack gave (return addresses: the call before each is the one named), one name
/// for each, or none at all when no thread could be started for the lookup. Thread-safe. Reads the process's memory
/// maps on first use, and again for an address in a file loaded since. Reads only the loaded files and their separate
/// debug files on this machine, never the network.
StdVector<FrameName> frameNames(std::span<void* const> returnAddresses);

}  // namespace Qv::Platform
