#pragma once

#include "ruv/misc/core/ExceptionCount.h"
#include "ruv/platform/os/iThread.h"

/// The last stop of an exception that nothing caught. It logs a banner, with the name of the co-process if it was one,
/// and the call stack, then the exception's type and message if the record holds it and the note made for it, and
/// then ends the process with status 1 in the way that the record asks. An action that it doesn't know is given back.
///
/// Only the first exception of the process is handled. For a later one it just gives the number before it.
int threadExceptionHandler(iThread::Exception const& exception);

/// Only in a catch block: a line for the banner, should the exception that is being handled end the thread, such as
/// what the thread was doing. A later note on the same thread takes its place.
void noteForExceptionBanner(WispenString<char> const& line);

/// Runs `function(argument)` on the calling thread, under `threadExceptionHandler`. Gives 0.
int protectedExecute(iThread::Function function, void* argument);

/// Counts an exception, and returns. From then on no exception is handled and `ruv_splat` does nothing.
void remote_exception_fn();

/// Crashes the process with a memory fault, for the platform's crash reporter to record.
[[noreturn]] void crash();
