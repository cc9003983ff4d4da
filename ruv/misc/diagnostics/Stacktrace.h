#pragma once

/// Logs the calling thread's stack under a title. Writes nothing when the stack can't be had.
void logStacktrace(char const* title);
