#include "ruv/misc/files/FilespecUtils.h"

#include "ruv/misc/config/RecentFileList.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/misc/files/TextFile.h"
#include "ruv/platform/base/TextEncoding.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <limits>
#include <mutex>
#include <optional>
#include <string>

namespace {

using Text = WispenString<wchar_t>;

constexpr unsigned kMaxInstanceNumber = 999;
constexpr unsigned kMinSequenceDigits = 3;
constexpr unsigned kMaxSequenceDigits = std::numeric_limits<std::uint64_t>::digits10;
constexpr wchar_t kDigits[] = L"0123456789";

// The counter file holds the last stem, the version of its format, and the next counter.
constexpr wchar_t kCounterFileName[] = L"LASTCLIP.TXT";
constexpr char kCounterFileVersion[] = "1.0";
constexpr unsigned kCounterLine = 2;
constexpr unsigned kMaxClipStemLength = 7;

wchar_t widen(char character)
{
    return static_cast<unsigned char>(character);
}

Text replaceEach(Text text, Text::View unwanted, wchar_t replacement)
{
    for (unsigned i = 0; i < text.size(); ++i) {
        if (unwanted.find(text[i]) != Text::View::npos)
            text.setAt(i, replacement);
    }
    return text;
}

bool isKnownFolder(Text const& folder)
{
    Text const bare = stripFinalSeparator(folder);
    return !folder.empty() && RecentFileList::instance().isListedOrExists(bare.empty() ? folder : bare);
}

/// The first path that is free, plain or numbered, which is then recorded as issued.
std::optional<Text> issueFreePath(Text const& stem, Text const& extension)
{
    for (unsigned number = 0; number <= kMaxInstanceNumber; ++number) {
        Text const path =
            number == 0 ? stem + extension : stem + L'(' + std::to_wstring(number).c_str() + L')' + extension;
        if (!RecentFileList::instance().alreadyUsed(path))
            return path;
    }
    return std::nullopt;
}

int readClipCounter(Text const& path)
{
    TextFile const file(path, true);
    if (file.lineCount() != kCounterLine + 1)
        return 0;
    return static_cast<int>(std::strtol(file[kCounterLine].c_str(), nullptr, 10));
}

void advanceClipCounter(Text const& path, WispenString<char> const& stem, int counter)
{
    TextFile file(path, false);
    file.appendLine(stem);
    file.appendLine(kCounterFileVersion);
    file.appendLine(std::to_string(std::int64_t{counter} + 1).c_str());
    file.save();
}

char randomLetter()
{
    static std::once_flag seeded;
    std::call_once(seeded, [] { std::srand(static_cast<unsigned>(std::time(nullptr))); });
    return static_cast<char>('A' + std::rand() % ('Z' - 'A' + 1));
}

/// From 10,000 on, the counter's digits push the letters out.
WispenString<char> makeClipStem(int counter)
{
    std::array<char, sizeof "-2147483648AA"> stem{};
    std::snprintf(stem.data(), stem.size(), "%04d%c%c", counter, randomLetter(), randomLetter());
    return WispenString<char>(stem.data()).substr(0, kMaxClipStemLength);
}

/// Nothing when the sum doesn't fit in as many digits.
std::optional<std::wstring> addToDigits(Text const& digits, std::uint64_t offset)
{
    std::wstring const sum = std::to_wstring(std::wcstoull(digits.c_str(), nullptr, 10) + offset);
    if (sum.size() > digits.size())
        return std::nullopt;
    return std::wstring(digits.size() - sum.size(), L'0') + sum;
}

}  // namespace

namespace Qv {

char const* FilespecUtils::getAsString(eStatus status)
{
    switch (status) {
    case eStatus::success:
        return "Success";
    case eStatus::pathNotFound:
        return "Path not found";
    case eStatus::blankFileName:
        return "Parsed filename is blank";
    case eStatus::tooManyInstances:
        return "Too many instances";
    }
    return "Unknown Error";
}

Text FilespecUtils::makeSafeFilename(Text const& name, wchar_t replacement)
{
    return replaceEach(name, getIllegalNameCharacters(), replacement);
}

FilespecUtils::eStatus FilespecUtils::makeFilenameSafeNTFS(Text& out, Text const& name, wchar_t replacement)
{
    out = makeSafeFilename(name, replacement);
    return eStatus::success;
}

FilespecUtils::eStatus FilespecUtils::makeFilenameSafeNTFS(WispenString<char>& out, WispenString<char> const& name,
                                                           char replacement)
{
    Text safe;
    eStatus const status = makeFilenameSafeNTFS(safe, WStringFromAscii(name), widen(replacement));
    out = toUTF8(safe);
    return status;
}

FilespecUtils::eStatus FilespecUtils::makeValidFilespecNTFS(Text& out, Text const& folder, Text const& name,
                                                            Text const& extension, bool keepExisting,
                                                            wchar_t replacement)
{
    ScopedLock const held(RecentFileList::instance().lock());

    // `out` may be one of the other arguments, so it is written last.
    Text const validName = name.empty() ? out : validateFileName(name, false, replacement);
    if (!name.empty() && !isKnownFolder(folder)) {
        out = validName;
        return eStatus::pathNotFound;
    }
    Text const stem = (name.empty() ? folder : tidyPath(folder)) + validName;
    std::optional<Text> const path = keepExisting ? stem + extension : issueFreePath(stem, extension);
    out = path.value_or(validName);
    return path ? eStatus::success : eStatus::tooManyInstances;
}

FilespecUtils::eStatus FilespecUtils::makeValidFilespecNTFS(WispenString<char>& out, WispenString<char> const& folder,
                                                            WispenString<char> const& name,
                                                            WispenString<char> const& extension, bool keepExisting,
                                                            char replacement)
{
    Text path;
    eStatus const status = makeValidFilespecNTFS(path, WStringFromAscii(folder), WStringFromAscii(name),
                                                 WStringFromAscii(extension), keepExisting, widen(replacement));
    out = toUTF8(path);
    return status;
}

Text FilespecUtils::makeValidFilespec(Text const& folder, Text const& name, Text const& extension, bool keepExisting,
                                      wchar_t replacement)
{
    Text path;
    makeValidFilespecNTFS(path, folder, name, extension, keepExisting, replacement);
    return path;
}

FilespecUtils::eStatus FilespecUtils::makeValidFilespecP2(Text& out, Text const& folder)
{
    Text const counterPath = folder + kCounterFileName;
    int const counter = readClipCounter(counterPath);
    WispenString<char> const stem = makeClipStem(counter);
    advanceClipCounter(counterPath, stem, counter);
    out = folder + WStringFromAscii(stem) + L".MXF";
    return eStatus::success;
}

unsigned FilespecUtils::getNumAlphaChars(Text const& name, unsigned& position)
{
    std::size_t const last = name.view().find_last_of(kDigits);
    if (last == Text::View::npos)
        return 0;
    auto const end = static_cast<unsigned>(last + 1);
    position = stripNumericSuffix(name.substr(0, end)).size();
    return end - position;
}

bool FilespecUtils::isSequenceCandidate(Text const& path)
{
    unsigned position = 0;
    return getNumAlphaChars(stripPathAndExt(path), position) >= kMinSequenceDigits;
}

Text FilespecUtils::getSEQFileName(Text const& path, std::uint64_t offset)
{
    Text name = stripPathAndExt(path);
    unsigned position = 0;
    unsigned const width = getNumAlphaChars(name, position);
    if (offset == 0 || width == 0 || width > kMaxSequenceDigits)
        return path;

    std::optional<std::wstring> const digits = addToDigits(name.substr(position, width), offset);
    if (!digits)
        LogBoth("sequence index exceeds max for %s, index %d\n", toUTF8(name).c_str(), static_cast<int>(offset));
    name.replace(position, width, digits.value_or(std::wstring(width, L'9')).c_str(), width);
    return getPath(path) + name + L'.' + getExtension(stripPath(path), false);
}

}  // namespace Qv

bool fileNameValid(Text const& name)
{
    return name.view().find_first_of(Qv::FilespecUtils::getIllegalNameCharacters()) == Text::View::npos;
}

Text validateFileName(Text const& name, bool isPath, wchar_t replacement)
{
    Text valid = Qv::FilespecUtils::makeSafeFilename(name, replacement);
    if (!isPath)
        valid = replaceEach(valid, Qv::FilespecUtils::getIllegalPathCharacters(), replacement);
    for (unsigned i = 1; i < valid.size(); ++i) {
        if (valid[i - 1] == L'.' && valid[i] == L'.')
            valid.setAt(i, replacement);
    }
    return valid;
}
