#pragma once

#include <exception>

namespace Qv {

/// Begins every `catch (...)` that doesn't rethrow and that runs code which may end its thread. Such a thread unwinds
/// with `abi::__forced_unwind`, and swallowing that aborts the process.
///
///     try {
///         task.run();
///     } catch (...) {
///         Qv::rethrowIfThreadIsEnding();
///         reportFailure();
///     }
inline void rethrowIfThreadIsEnding()
{
    // Not a C++ exception, so it has no `exception_ptr`. Catching it by its type would bind a null reference.
    if (!std::current_exception())
        throw;
}

}  // namespace Qv
