#pragma once

#include "ruv/platform/base/Export.h"

// Plain diagnostic text. It goes to standard output, which the error log redirects into its file. Nothing is added to
// it, not even a line end. Usable on any thread, at any time in the life of the process.

/// Writes a printf-style line. One that comes out empty or longer than 2,047 characters is dropped, not cut.
///
/// A line equal to the one before is only counted, which allocates nothing. The next different line is preceded by
/// "(repeated N times)", where N includes the occurrence that was written.
[[gnu::format(printf, 1, 2)]] RUV_EXPORT void Log(char const* format, ...);

/// The same by the rules of `wprintf`. Wide lines count their repeats apart from narrow ones.
RUV_EXPORT void Log(wchar_t const* format, ...);

/// As `Log`, with which it shares the line before. A line that is written also goes to a visible debug window.
[[gnu::format(printf, 1, 2)]] RUV_EXPORT void LogBoth(char const* format, ...);

/// Writes a text of any length as it stands, outside the counting of repeats.
RUV_EXPORT void LogString(char const* text);

/// As `LogString`, but it never flushes.
RUV_EXPORT void LogStringW(wchar_t const* text);

/// While on, each `Log`, `LogBoth` and `LogString` ends by flushing standard output, so that a crash loses no line.
RUV_EXPORT void setSynchronousLogging(bool on);

/// Keeps the text as the log filter. Every line is written whatever the filter holds.
RUV_EXPORT void SetLogFilter(char const* text);
