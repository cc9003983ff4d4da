#include "ruv/misc/persist/JSONBuilder.h"

#include "ruv/misc/files/TextFile.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/FileReplacement.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace JSON {

namespace {

constexpr int kFloatDecimals = 5;

bool isEscaped(char c)
{
    return c == '"' || c == '\\' || c == '\t' || c == '\n' || c == '\r';
}

bool opensLevel(std::string_view line)
{
    return line.ends_with('{') || line.ends_with('[');
}

bool closesLevel(std::string_view line)
{
    if (line.ends_with(','))
        line.remove_suffix(1);
    return line.ends_with('}') || line.ends_with(']');
}

char const* nullIfEmpty(char const* name)
{
    return name && *name ? name : nullptr;
}

char const* emptyIfNull(char const* name)
{
    return name ? name : "";
}

WispenString<char> inQuotes(WispenString<char> const& text)
{
    WispenString<char> const printable = Builder::makePrintable(text);
    auto quoted = WispenString<char>::join("\"", 1, printable.c_str(), printable.size());
    quoted += '"';
    return quoted;
}

}  // namespace

Builder::Builder(unsigned flags) : flags_(flags)
{
    clear();
}

void Builder::clear()
{
    lines_.clear();
    if (!(flags_ & kLinePerPiece))
        lines_.emplace_back();
}

void Builder::startChild(char const* name)
{
    addPiece(name, "{");
}

void Builder::endChild()
{
    append('}');
}

void Builder::startArray(char const* name)
{
    addPiece(name, "[");
}

void Builder::endArray()
{
    append(']');
}

void Builder::addArray(char const* name, StdVector<WispenString<wchar_t>> const& values, bool quoted)
{
    startArray(name);
    for (auto const& value : values)
        add(nullptr, value, quoted);
    endArray();
}

void Builder::add(char const* name, WispenString<char> const& value, bool quoted)
{
    addPiece(nullIfEmpty(name), (quoted ? inQuotes(value) : value).view());
}

void Builder::add(char const* name, WispenString<wchar_t> const& value, bool quoted)
{
    add(name, toUTF8(value), quoted);
}

void Builder::add(char const* name, char const* value, bool quoted)
{
    add(name, WispenString<char>(value), quoted);
}

void Builder::add(char const* name, wchar_t const* value, bool quoted)
{
    add(name, WispenString<wchar_t>(value), quoted);
}

void Builder::add(char const* name, bool value)
{
    addPiece(nullIfEmpty(name), value ? "true" : "false");
}

void Builder::add(char const* name, int value)
{
    addPiece(nullIfEmpty(name), Qv::StringFromInteger(value).view());
}

void Builder::add(char const* name, long value)
{
    addPiece(emptyIfNull(name), toUTF8(Qv::WStringFromInteger(value)).view());
}

void Builder::add(char const* name, unsigned value)
{
    add(name, long{value});
}

void Builder::add(char const* name, float value)
{
    WispenString<char> const text =
        std::isfinite(value) ? toUTF8(Qv::WStringFromFloat(value, kFloatDecimals, true)) : "null";
    addPiece(emptyIfNull(name), text.view());
}

WispenString<wchar_t> Builder::getOutput() const
{
    WispenString<wchar_t> output;
    for (auto const& line : lines_)
        output += fromUTF8(line);
    return output;
}

WispenString<char> Builder::getOutputUTF8() const
{
    WispenString<char> output;
    for (auto const& line : lines_)
        output += line;
    return output;
}

bool Builder::writeTo(WispenString<wchar_t> const& path) const
{
    return replaceFile(path, getOutputUTF8().view());
}

void Builder::printTo(TextFile& file, unsigned char step, unsigned char indent) const
{
    std::size_t spaces = indent;
    for (auto const& line : lines_) {
        if (closesLevel(line.view()))
            spaces -= std::min<std::size_t>(spaces, step);
        file.appendLine(std::string(spaces, ' ').c_str() + line);
        if (opensLevel(line.view()))
            spaces += step;
    }
}

void Builder::addSeparator()
{
    if (!lines_.empty() && !lines_.back().empty() && !opensLevel(lines_.back().view()))
        lines_.back() += ',';
}

void Builder::append(WispenString<char> const& piece)
{
    if (flags_ & kLinePerPiece)
        lines_.push_back(piece);
    else
        lines_.back() += piece;
}

void Builder::append(char piece)
{
    append(WispenString<char>() + piece);
}

bool Builder::needsEscaping(WispenString<char> const& text)
{
    return std::any_of(text.begin(), text.end(), isEscaped);
}

WispenString<char> Builder::makePrintable(WispenString<char> const& text)
{
    if (!needsEscaping(text))
        return text;
    std::string printable;
    printable.reserve(std::size_t{2} * text.size());
    for (char const c : text) {
        if (isEscaped(c))
            printable += '\\';
        printable += c;
    }
    return WispenString<char>(printable);
}

void Builder::addPiece(char const* name, std::string_view value)
{
    WispenString<char> piece;
    if (name) {
        piece = inQuotes(name);
        piece += flags_ & kCompact ? ":" : " : ";
    }
    piece += value;
    addSeparator();
    append(piece);
}

}  // namespace JSON
