#pragma once

/// The fatal stop, for a state that must never occur. Writes a banner with the message to standard output, runs the
/// splat callbacks and aborts the process. Usable on any thread.
///
/// It does nothing and RETURNS while `exceptionInProgress()`, whose own handling ends the process: callers must be able
/// to go on. A splat during another ends the process at once with status 1.
void ruv_splat(char const* message);

// The softer stop that heeds a setting, `qa_splat`, lies with the diagnostics.

/// Does nothing, since a splat is carried out on the thread that calls for it. A main loop may still call it.
void pollForSplatInMainThreadContext();
