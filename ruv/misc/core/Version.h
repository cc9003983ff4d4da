#pragma once

/// The version of the library that is loaded: four numbers between full stops. The text is static.
char const* miscDllVersionStr();
