#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/AttribValuePair.h"
#include "ruv/platform/base/Export.h"

#include <vector>

class TextFile;

/// Turns a report of the platform's crash reporter, an ".ips" file, into text that a user can read and send.
///
///     CrashReport(reportPath).saveToTextFile(stripExtension(reportPath) + L".txt");
///
/// An ".ips" file is one header line and then a JSON document whose outer braces each begin a line. One that is
/// missing, damaged or without "threads" gives an empty report. Threads and frames past the 65,535th are dropped.
class RUV_EXPORT CrashReport {
public:
    struct Thread {
        WispenString<char> name;
        StdVector<WispenString<char>> symbols;  ///< One for each frame, untidied.
    };

    static constexpr int kNoThread = -1;

    /// Loads the file if its path ends in ".ips", in lower case. Otherwise the report is empty.
    explicit CrashReport(WispenString<wchar_t> const& path);

    /// Takes the file's contents in place of the present ones.
    void loadFromIPSFile(WispenString<wchar_t> const& path);

    /// Writes the attributes, the crashed thread and then every thread, so a crashed thread other than 0 appears twice.
    /// False when the file can't be written, and for a report without threads, which writes nothing.
    bool saveToTextFile(WispenString<wchar_t> const& path) const;

    /// Appends the thread's name and call stack. Does nothing for an index past the last thread.
    void printThreadToFile(unsigned short index, TextFile& file) const;

    /// The symbol without default template arguments, inline and unnamed namespaces, and leading '_' and '-'.
    [[nodiscard]] static WispenString<char> tidySymbol(WispenString<char> const& symbol);

    std::vector<Thread> const& threads() const noexcept { return threads_; }

    /// The number that the file gives, which need not be that of a thread, or `kNoThread`.
    int faultingThread() const noexcept { return faultingThread_; }

    /// "QvVersion" and "Exception", as far as the file has them.
    std::vector<Qv::AttribValuePair> const& attributes() const noexcept { return attributes_; }

private:
    std::vector<Thread> threads_;
    int faultingThread_ = kNoThread;
    std::vector<Qv::AttribValuePair> attributes_;
};
