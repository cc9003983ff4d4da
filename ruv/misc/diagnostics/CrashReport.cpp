/*
 * Reads a crash report into threads, a faulting thread number and a few attributes, and writes
 * them out as plain text. Loading cuts the JSON document out of the file's lines, parses it and
 * copies what is needed, so the parsed tree can go when loading ends. Symbols are stored as they
 * were read and tidied only on printing.
 */
#include "ruv/misc/diagnostics/CrashReport.h"

#include "ruv/misc/files/TextFile.h"
#include "ruv/misc/persist/JSONParser.h"
#include "ruv/platform/base/NumberText.h"

#include <algorithm>
#include <limits>

namespace {

using Text = WispenString<char>;

constexpr unsigned kHeaderLines = 1;

/// Null when there is no pair of braces after the header, or no JSON between them.
Qv::Ptr<JSON::Element> parseDocument(TextFile const& lines)
{
    // The search starts after the header, which would otherwise be taken for the start of the
    // document if it began with a brace itself.
    unsigned begin = kHeaderLines;
    unsigned end = lines.lineCount();
    while (begin < end && !lines[begin].startsWith("{"))
        ++begin;
    while (begin < end && !lines[end - 1].startsWith("}"))
        --end;

    Text document;
    for (unsigned line = begin; line < end; ++line)
        document += lines[line];
    return JSON::parse(document);
}

CrashReport::Thread readThread(JSON::Element const& element)
{
    CrashReport::Thread thread{element.getString("name"), {}};
    // A thread without frames is still kept, so that the indices go on matching the file's thread
    // numbers.
    if (auto const frames = element.getChild("frames")) {
        for (unsigned short i = 0; i < frames->getNumChildren(); ++i)
            thread.symbols.push_back(frames->getChild(i)->getString("symbol"));
    }
    return thread;
}

/// A number that is too large must not wrap round to that of an innocent thread.
int readFaultingThread(JSON::Element const& root)
{
    // Cut to 16 bits on saving, 65,536 would become 0 and blame thread 0. Held at 65,535, it is
    // past the last index that loading can fill, and printing skips it.
    constexpr double kPastAllThreads = std::numeric_limits<unsigned short>::max();
    double const number = root.getNum("faultingThread", CrashReport::kNoThread);
    return number > CrashReport::kNoThread ? static_cast<int>(std::min(number, kPastAllThreads))
                                           : CrashReport::kNoThread;
}

}  // namespace

CrashReport::CrashReport(WispenString<wchar_t> const& path)
{
    if (path.endsWith(L".ips"))
        loadFromIPSFile(path);
}

void CrashReport::loadFromIPSFile(WispenString<wchar_t> const& path)
{
    // Cleared before parsing, so that a failed load leaves an empty report and not the former one.
    threads_.clear();
    faultingThread_ = kNoThread;
    attributes_.clear();

    auto const root = parseDocument(TextFile(path, true));
    if (!root)
        return;
    // Looked up before anything is stored, since a document without threads must leave the
    // attributes and the faulting thread empty too.
    auto const threads = root->getChild("threads");
    if (!threads)
        return;

    if (auto const bundle = root->getChild("bundleInfo"))
        attributes_.emplace_back("QvVersion", bundle->getString("CFBundleVersion"));
    if (auto const exception = root->getChild("exception"))
        attributes_.emplace_back("Exception", exception->getString("type"));
    faultingThread_ = readFaultingThread(*root);
    for (unsigned short i = 0; i < threads->getNumChildren(); ++i)
        threads_.push_back(readThread(*threads->getChild(i)));
}

bool CrashReport::saveToTextFile(WispenString<wchar_t> const& path) const
{
    if (threads_.empty())
        return false;

    TextFile file;
    for (auto const& attribute : attributes_)
        file.appendLine(attribute.asString('='));
    file.appendLine("");

    if (faultingThread_ != kNoThread)
        file.appendLine("------------- CRASHED THREAD --------------");
    if (faultingThread_ > 0)  // Thread 0 comes next anyway.
        printThreadToFile(static_cast<unsigned short>(faultingThread_), file);
    for (unsigned short index = 0; index < threads_.size(); ++index)
        printThreadToFile(index, file);
    return file.save(path, TextFile::eEOLStyle::crLf);
}

void CrashReport::printThreadToFile(unsigned short index, TextFile& file) const
{
    if (index >= threads_.size())
        return;
    Thread const& thread = threads_[index];
    file.appendLine(Qv::StringFromInteger(index) + " : " + thread.name);
    file.appendLine("");
    for (Text const& symbol : thread.symbols)
        file.appendLine("    " + tidySymbol(symbol));
    file.appendLine("");
    file.appendLine("----------------------------------");
}

Text CrashReport::tidySymbol(Text const& symbol)
{
    Text const tidied = symbol.substitute(", Qv::DtorTraits, Qv::InternalRefCountTraits", "")
                            .substitute("std::__1::", "")
                            .substitute("(anonymous namespace)::", "");
    // Comes after the substitutions, because they can bring an underscore to the front:
    // "(anonymous namespace)::_run" becomes "_run" and then "run". A symbol with nothing but '_'
    // and '-' gives an empty text.
    auto const start = tidied.view().find_first_not_of("_-");
    return start == Text::View::npos ? Text() : tidied.substr(static_cast<unsigned>(start));
}
