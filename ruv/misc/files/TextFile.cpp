#include "ruv/misc/files/TextFile.h"

#include "ruv/misc/core/Exception.h"
#include "ruv/misc/core/LineSplit.h"
#include "ruv/misc/files/EncryptionServices.h"
#include "ruv/misc/files/StringHolder.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/FileReplacement.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iShell.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCipherMarker = ":SEA";

/// A file that begins with the marker but is no longer than this is plain text.
constexpr std::size_t kMaxMarkedPlainSize = 32;

constexpr std::size_t kWriteBufferSize = 32'767;

struct SuppliedKey {
    CriticalSection lock{"TextFile key"};
    WispenString<char> text;
};

SuppliedKey& suppliedKey()
{
    static NoDestructor<SuppliedKey> key;
    return *key;
}

WispenString<char> currentKey()
{
    if (ScopedLock const held(suppliedKey().lock); !suppliedKey().text.empty())
        return suppliedKey().text;
    // Straight from the store: `GlobalConfig()` loads a text file itself, and `config_string` would log the key.
    return OS().shell().getSettings(iSettings::eType::global)->get(TextFile::kKeySetting, "", "");
}

std::size_t totalLength(std::span<WispenString<char> const> lines)
{
    std::size_t length = 0;
    for (WispenString<char> const& line : lines)
        length += line.size();
    return length;
}

void splitIntoLines(std::string_view text, TextFile::Lines& lines)
{
    Qv::forEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
}

bool decipherLines(std::string_view text, TextFile::Lines& lines)
{
    auto const plain =
        EncryptionServices::aes_decrypt(WispenString<char>(text), Qv::makePtr<StringHolder>(currentKey()));
    if (!plain)
        return false;
    splitIntoLines({reinterpret_cast<char const*>(plain->getBuffer()), plain->getUsed()}, lines);
    return true;
}

/// May overwrite the bytes.
bool decodeLines(std::span<char> bytes, TextFile::Lines& lines)
{
    std::string_view const whole(bytes.data(), bytes.size());
    std::string_view const text = whole.substr(TextFile::getBOMLength(whole.data(), whole.size()));
    if (whole.size() > kMaxMarkedPlainSize && whole.starts_with(kCipherMarker))
        return decipherLines(text, lines);
    std::ranges::fill(bytes.subspan(StringHelpers::boundedLength(bytes.data(), bytes.size())), '\0');
    splitIntoLines(text, lines);
    return true;
}

bool readLines(iFile& file, TextFile::Lines& lines)
{
    std::uint64_t const size = file.getSize();
    if (size == 0 || !std::in_range<unsigned>(size))
        return false;
    auto const bytes = std::make_unique_for_overwrite<char[]>(size);
    unsigned const count = file.read(bytes.get(), static_cast<unsigned>(size));
    return count != 0 && decodeLines({bytes.get(), count}, lines);
}

bool writeLines(iFile& file, TextFile::Lines const& lines, std::string_view lineEnd)
{
    std::string pending;
    pending.reserve(kWriteBufferSize);
    auto const flush = [&] {
        bool const written = file.write(pending.data(), static_cast<unsigned>(pending.size()));
        pending.clear();
        return written;
    };

    for (WispenString<char> const& line : lines) {
        std::string_view const end = &line == &lines.back() ? "" : lineEnd;
        if (pending.size() + line.size() + end.size() >= kWriteBufferSize && !flush())
            return false;
        pending.append(line.view()).append(end);
        if (pending.size() > kWriteBufferSize && !flush())  // A line this long gets a write of its own.
            return false;
    }
    return pending.empty() || flush();
}

}  // namespace

void TextFile::setKey(WispenString<char> const& key)
{
    ScopedLock const held(suppliedKey().lock);
    suppliedKey().text = key;
}

unsigned TextFile::getBOMLength(char const* bytes, std::size_t count)
{
    for (std::string_view const prefix : {kByteOrderMark, kCipherMarker}) {
        if (std::string_view(bytes, count).starts_with(prefix))
            return static_cast<unsigned>(prefix.size());
    }
    return 0;
}

TextFile::TextFile(WispenString<wchar_t> const& path, bool loadNow) : path_(path)
{
    if (loadNow)
        load();
}

TextFile::TextFile(WispenString<char> const& path, bool loadNow) : TextFile(Qv::WStringFromAscii(path), loadNow) {}

TextFile::TextFile(Qv::Ptr<iFile> const& file, bool) : file_(file) {}

bool TextFile::load(WispenString<wchar_t> const& path, char, bool)
{
    adoptPath(path);
    if (path_.empty())
        return false;
    auto const file = OS().files().openFile(path_, iFile::readAccess, iFile::eOpenBehaviour::openExisting,
                                            iFile::eShareMode::readWrite, iFile::kNoFlags);
    std::size_t const held = lines_.size();
    try {
        return file && readLines(*file, lines_);
    } catch (Qv::Exception::BadAlloc const&) {
        lines_.resize(held);
        return false;
    }
}

bool TextFile::save(WispenString<wchar_t> const& path, eEOLStyle style)
{
    adoptPath(path);
    std::string_view const lineEnd = style == eEOLStyle::crLf ? "\r\n" : "\n";
    Qv::Ptr<iFile> file = std::exchange(file_, nullptr);
    if (!file)
        return replaceFile(path_, [&](iFile& output) { return writeLines(output, lines_, lineEnd); });
    bool const isStillInUse = file.useCount() > 1;
    return writeLines(*file, lines_, lineEnd) && (isStillInUse || file->close());
}

void TextFile::appendLine(WispenString<char> const& line)
{
    lines_.push_back(line);
}

void TextFile::appendLine(WispenString<wchar_t> const& line)
{
    lines_.push_back(toUTF8(line));
}

void TextFile::appendLines(Vector<WispenString<char>> const& lines)
{
    lines_.insert(lines_.end(), lines.begin(), lines.end());
}

void TextFile::removeLine(unsigned index)
{
    if (index < lineCount())
        lines_.erase(lines_.begin() + index);
}

void TextFile::changeLine(unsigned index, WispenString<char> const& line)
{
    if (index < lineCount())
        lines_[index] = line;
}

WispenString<char> TextFile::operator[](unsigned index) const
{
    return index < lineCount() ? lines_[index] : WispenString<char>();
}

unsigned TextFile::find(WispenString<char> const& text, unsigned start) const
{
    for (unsigned i = start; i < lineCount(); ++i) {
        if (!lines_[i].empty() && std::strstr(lines_[i].c_str(), text.c_str()))
            return i;
    }
    return npos;
}

unsigned TextFile::getSize() const
{
    return static_cast<unsigned>(totalLength(lines_));
}

WispenString<char> TextFile::asString() const
{
    std::span<WispenString<char> const> const lines(std::ranges::find_if_not(lines_, &WispenString<char>::empty),
                                                    end());
    if (lines.empty())
        return {};
    auto const length = std::min<std::size_t>(totalLength(lines) + lines.size() - 1, npos);  // Too long throws.
    auto text = WispenString<char>::createImpl(static_cast<unsigned>(length), true);
    char* out = std::ranges::copy(lines.front(), text.writableData()).out;
    for (WispenString<char> const& line : lines.subspan(1)) {
        *out++ = '\n';
        out = std::ranges::copy(line, out).out;
    }
    return text;
}

void TextFile::adoptPath(WispenString<wchar_t> const& path)
{
    if (!path.empty())
        path_ = path;
}
