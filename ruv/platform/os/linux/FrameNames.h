#pragma once

#include "ruv/misc/core/WispenString.h"

namespace Qv::Platform {

/// What the files loaded in the process say of a code address: its function, from the symbol tables (which name
/// functions that no table of dynamic symbols does), and its source line, where the file carries line tables.
struct FrameName {
    WispenString<char> function;  ///< Demangled; empty when no table names it.
    WispenString<char> place;     ///< "file:line"; empty when the file has no line tables.
};

/// Looks up an address that a call stack gave (a return address: the call before it is the one named). Thread-safe.
/// Reads the process's memory maps on first use, and again for an address in a file loaded since. Reads only the
/// loaded files and their separate debug files on this machine, never the network.
FrameName frameName(void const* returnAddress);

}  // namespace Qv::Platform
