#pragma once

#include <stdexcept>
#include <string>

/// The tour's own voice. The error log takes over both standard streams, so the tour keeps a duplicate of standard
/// output, made before the log starts, and speaks through that.
namespace tour {

/// Call once, before anything else. Without a copy of standard output the tour stops at once.
void keepConsole();

/// One line, from any thread.
[[gnu::format(printf, 1, 2)]] void say(char const* format, ...);

/// What the tour found wrong: the reason why it fails.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws a `Failure` that names `what` unless it holds.
void expect(bool holds, std::string const& what);

}  // namespace tour
