#include "ruv/misc/persist/JSONBuilder.h"

#include "ruv/misc/files/TextFile.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/FileReplacement.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <string>

namespace JSON {

namespace {

constexpr int kFloatDecimals = 5;

constexpr std::size_t kLongestText = 0x7FFF'FFFF;

/// Enough for any `long`, and for any finite `float` to `kFloatDecimals` places.
constexpr std::size_t kNumberRoom = 64;

constexpr bool isEscaped(char c)
{
    return c == '"' || c == '\\' || c == '\t' || c == '\n' || c == '\r';
}

enum class eCharacter : unsigned char { plain = 0, escaped = 1, nul = 2 };

constexpr auto kCharacters = [] {
    std::array<eCharacter, 256> kinds{};
    for (unsigned c = 0; c < kinds.size(); ++c) {
        if (isEscaped(static_cast<char>(c)))
            kinds[c] = eCharacter::escaped;
    }
    kinds[0] = eCharacter::nul;
    return kinds;
}();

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

/// As `WStringFromFloat` writes it, to `kFloatDecimals` places without trailing zeros, a bare point or "-0".
std::string_view floatText(std::span<char, kNumberRoom> room, float value)
{
    char* const end = std::to_chars(room.data(), room.data() + room.size(), static_cast<double>(value),
                                    std::chars_format::fixed, kFloatDecimals)
                          .ptr;
    std::string_view number(room.data(), static_cast<std::size_t>(end - room.data()));
    if (number.find('.') != number.npos) {
        number = number.substr(0, number.find_last_not_of('0') + 1);
        number.remove_suffix(number.ends_with('.'));
    }
    number.remove_prefix(number.starts_with('-') && number.find_first_not_of("-0.") == number.npos);
    return number;
}

template <class Integer>
std::string_view integerText(std::span<char, kNumberRoom> room, Integer value)
{
    char* const end = std::to_chars(room.data(), room.data() + room.size(), value).ptr;
    return {room.data(), static_cast<std::size_t>(end - room.data())};
}

}  // namespace

Builder::Builder(unsigned flags) : flags_(flags)
{
    clear();
}

void Builder::clear()
{
    text_.clear();
    heldNul_ = false;
    lineStarts_.clear();
    if (!(flags_ & kLinePerPiece))
        lineStarts_.push_back(0);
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
    addPiece(nullIfEmpty(name), value.view(), quoted ? eValue::quoted : eValue::raw);
}

void Builder::add(char const* name, WispenString<wchar_t> const& value, bool quoted)
{
    add(name, toUTF8(value), quoted);
}

void Builder::add(char const* name, char const* value, bool quoted)
{
    addPiece(nullIfEmpty(name), value ? value : "", quoted ? eValue::quoted : eValue::plain);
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
    std::array<char, kNumberRoom> room;
    addPiece(nullIfEmpty(name), integerText(room, value));
}

void Builder::add(char const* name, long value)
{
    std::array<char, kNumberRoom> room;
    addPiece(emptyIfNull(name), integerText(room, value));
}

void Builder::add(char const* name, unsigned value)
{
    add(name, long{value});
}

void Builder::add(char const* name, float value)
{
    std::array<char, kNumberRoom> room;
    addPiece(emptyIfNull(name), std::isfinite(value) ? floatText(room, value) : "null");
}

WispenString<wchar_t> Builder::getOutput() const
{
    WispenString<wchar_t> output;
    for (std::size_t i = 0; i < lineStarts_.size(); ++i)
        output += fromUTF8(line(i));
    return output;
}

WispenString<char> Builder::getOutputUTF8() const
{
    // A text too long for a string goes the long way, which throws.
    if (!(flags_ & kLinePerPiece) && !heldNul_ && text_.size() < kLongestText) {
        auto output = WispenString<char>::createImpl(static_cast<unsigned>(text_.size()), true);
        std::copy(text_.begin(), text_.end(), output.writableData());
        return output;
    }
    if (!(flags_ & kLinePerPiece))
        return WispenString<char>(lastLine());
    // Joined as strings are, so that what follows a NUL reads as the joined text has always had it.
    WispenString<char> output;
    for (std::size_t i = 0; i < lineStarts_.size(); ++i)
        output += WispenString<char>(line(i));
    return output;
}

bool Builder::writeTo(WispenString<wchar_t> const& path) const
{
    return replaceFile(path, getOutputUTF8().view());
}

void Builder::printTo(TextFile& file, unsigned char step, unsigned char indent) const
{
    std::size_t spaces = indent;
    for (std::size_t i = 0; i < lineStarts_.size(); ++i) {
        std::string_view const text = line(i);
        if (closesLevel(text))
            spaces -= std::min<std::size_t>(spaces, step);
        file.appendLine(std::string(spaces, ' ').c_str() + WispenString<char>(text));
        if (opensLevel(text))
            spaces += step;
    }
}

void Builder::addSeparator()
{
    if (lineStarts_.empty() || text_.size() == lineStarts_.back())
        return;  // No line, or an empty one.
    if (char const last = text_.back(); last != '{' && last != '[')
        text_ += ',';
}

void Builder::append(WispenString<char> const& piece)
{
    std::size_t const start = startPiece();
    text_ += piece.view();
    if (piece.view().find('\0') != std::string_view::npos) [[unlikely]]
        endPiece(start);
}

void Builder::append(char piece)
{
    startPiece();
    if (piece != '\0')
        text_ += piece;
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

void Builder::addPiece(char const* name, std::string_view value, eValue kind)
{
    addSeparator();
    std::size_t const start = startPiece();
    if (name) {
        writeQuoted(name);
        text_ += flags_ & kCompact ? ":" : " : ";
    }
    bool heldNul = false;
    if (kind == eValue::quoted) {
        heldNul = writeQuoted(value);
    } else {
        text_ += value;
        heldNul = kind == eValue::raw && value.find('\0') != value.npos;
    }
    if (heldNul) [[unlikely]]
        endPiece(start);
}

std::size_t Builder::startPiece()
{
    if (flags_ & kLinePerPiece)
        lineStarts_.push_back(text_.size());
    return text_.size();
}

void Builder::endPiece(std::size_t start)
{
    std::size_t const nul = text_.find('\0', start);
    if (nul == Bytes::npos)
        return;
    std::fill(text_.begin() + static_cast<std::ptrdiff_t>(nul), text_.end(), '\0');
    heldNul_ = true;
}

bool Builder::writeQuoted(std::string_view text)
{
    text_ += '"';
    bool heldNul = false;
    std::size_t plainFrom = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        eCharacter const kind = kCharacters[static_cast<unsigned char>(text[i])];
        if (kind == eCharacter::plain) [[likely]]
            continue;
        heldNul = heldNul || kind == eCharacter::nul;
        if (kind == eCharacter::escaped) {
            text_ += text.substr(plainFrom, i - plainFrom);
            text_ += '\\';
            plainFrom = i;
        }
    }
    text_ += text.substr(plainFrom);
    text_ += '"';
    return heldNul;
}

std::string_view Builder::line(std::size_t index) const
{
    std::size_t const end = index + 1 < lineStarts_.size() ? lineStarts_[index + 1] : text_.size();
    return std::string_view(text_).substr(lineStarts_[index], end - lineStarts_[index]);
}

}  // namespace JSON
