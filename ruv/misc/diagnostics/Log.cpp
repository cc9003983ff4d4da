/*
 * Formats lines and sends them to the platform's log, holding back repeats. `Log` and `LogBoth`
 * build a `FormattedLine` and give it to a filter, together with the function that is to write it;
 * `LogString` and `LogStringW` go past the filter. A line is compared, stored and written under
 * the filter's lock, so the count of one thread can't slip between the lines of another.
 */
#include "ruv/misc/diagnostics/Log.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/core/detail/DebugWindowState.h"
#include "ruv/misc/core/detail/FormattedLine.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iDebugServices.h"

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <string_view>

using Qv::detail::FormattedLine;

namespace {

constinit std::atomic<bool> synchronous = false;

void writeToLog(char const* text)
{
    OS().debug().writeToLog(text);
}

void writeToLog(wchar_t const* text)
{
    OS().debug().writeToLog(toUTF8(text).view());
}

void writeToLogAndWindow(char const* text)
{
    writeToLog(text);
    if (Qv::detail::debugWindowShown)
        dazu_write(text);
}

void flushIfSynchronous()
{
    if (synchronous)
        std::fflush(stdout);
}

/// Passes on the lines that differ from the one before, and counts the others.
template <class T>
class RepeatFilter {
public:
    using Writer = void (*)(T const*);

    void offer(FormattedLine<T> const& line, Writer write)
    {
        std::basic_string_view<T> const text = line.c_str();
        ScopedLock const held(lock_);
        if (text == last_.data()) {
            ++occurrences_;
            return;
        }
        // The count has to go out before the new line, to stand below the one that it belongs to.
        // The lines A, A, A, B come out as A, "(repeated 3 times)", B.
        reportRepeats();
        *std::ranges::copy(text, last_.begin()).out = T();
        write(line.c_str());
    }

private:
    void reportRepeats()
    {
        // The written line counts as the first occurrence, so 1 means that nothing was held back.
        if (occurrences_ == 1)
            return;
        std::array<char, 48> report;
        // Fits the largest count: 20 digits, 18 characters around them and the terminator make 39.
        std::snprintf(report.data(), report.size(), "(repeated %" PRIu64 " times)\n", occurrences_);
        occurrences_ = 1;
        // Goes to the log alone, even if the line that ended the repeats is also bound for the
        // debug window.
        writeToLog(report.data());
    }

    CriticalSection lock_{"log repeats"};  // Taken before the debug window's lock, never after.
    std::array<T, FormattedLine<T>::kCapacity> last_{};
    std::uint64_t occurrences_ = 1;
};

template <class T>
void logLine(FormattedLine<T> const& line, typename RepeatFilter<T>::Writer write)
{
    // One filter for each character type, whichever function writes. A line from `LogBoth` that
    // equals the last one from `Log` is therefore only counted, and doesn't reach the window.
    static NoDestructor<RepeatFilter<T>> repeats;
    if (line.isWhole())
        repeats->offer(line, write);
    flushIfSynchronous();
}

struct LogFilter {
    CriticalSection lock;
    WispenString<char> narrow;
    WispenString<wchar_t> wide;
};

}  // namespace

void Log(char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    FormattedLine<char> const line(format, arguments);
    va_end(arguments);
    logLine(line, writeToLog);
}

void Log(wchar_t const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    FormattedLine<wchar_t> const line(format, arguments);
    va_end(arguments);
    logLine(line, writeToLog);
}

void LogBoth(char const* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    FormattedLine<char> const line(format, arguments);
    va_end(arguments);
    logLine(line, writeToLogAndWindow);
}

void LogString(char const* text)
{
    // Null writes nothing, but the flush below still takes place.
    if (text)
        writeToLog(text);
    flushIfSynchronous();
}

void LogStringW(wchar_t const* text)
{
    if (text)
        writeToLog(text);
}

void setSynchronousLogging(bool on)
{
    synchronous = on;
}

void SetLogFilter(char const* text)
{
    static NoDestructor<LogFilter> filter;
    // Held across both assignments, so that the narrow and wide forms stay the same text.
    ScopedLock const held(filter->lock);
    filter->narrow = text;
    filter->wide = fromUTF8(filter->narrow);
}
