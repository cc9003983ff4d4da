#pragma once

/// A softer fatal stop, for a state that testers should hear of: splats when the global setting "QA Splat" is on, and
/// otherwise logs the call stack under the message. The number is not used. Usable on any thread.
void qa_splat(char const* message, int);
