#pragma once

/// Milliseconds since 1970 by the clock of `OS().threads()`, which never goes back. Use it for differences.
double msecsNow();
