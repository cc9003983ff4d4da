#include "ruv/misc/config/data_field.h"

#include "ruv/misc/config/EscapedStrings.h"
#include "ruv/misc/config/detail/StoredText.h"
#include "ruv/misc/persist/PStream.h"
#include "ruv/platform/base/WhiteSpace.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

namespace {

constexpr std::size_t kMaxScannedLineLength = 254;
constexpr int kNumbersInForm = 3;
constexpr char kEscapedBlank[] = "\\040";

/// The start of the next line. The stream moves past all of it, so that a long one doesn't spoil the next field, but
/// keeps no more of it than is scanned.
WispenString<char> readLine(std::ifstream& stream)
{
    std::string line;
    for (char character = 0; line.size() < kMaxScannedLineLength && stream.get(character) && character != '\n';)
        line += character;
    if (line.size() == kMaxScannedLineLength)
        stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    return WispenString<char>(std::string_view(line));
}

/// Whether the text would come back changed from the end of a record's line.
bool needsEscaping(WispenString<char> const& text)
{
    return text.contains('\r') || text.contains('\n') || (!text.empty() && Qv::isWhiteSpace(text.view().back()));
}

WispenString<char> escapedForLineEnd(WispenString<char> const& text)
{
    WispenString<char> const escaped = sputestring(text.c_str());
    return escaped.endsWith(" ") ? escaped.substr(0, escaped.size() - 1) + kEscapedBlank : escaped;
}

/// What follows the blank after the last number. Null when there are too few blanks.
char const* textInForm(char const* form)
{
    for (int blanks = 0; blanks < kNumbersInForm; ++blanks) {
        char const* const blank = std::strchr(form, ' ');
        if (!blank)
            return nullptr;
        form = blank + 1;
    }
    return form;
}

WispenString<char> decodeForm(char const* form)
{
    char const* const text = form ? textInForm(form) : nullptr;
    if (!text)
        return {};
    int length = 0;
    int escapeFlag = 0;
    std::sscanf(form, "%d %*d %d", &length, &escapeFlag);
    return sgetestring(text, length, escapeFlag > 0);
}

WispenString<char> lengthAsText(WispenString<char> const& text)
{
    return std::to_string(text.size()).c_str();
}

}  // namespace

int tc_field::read(std::ifstream* stream)
{
    WispenString<char> const line = readLine(*stream);
    Qv::ScopedPrivateLocale const locale;
    std::sscanf(line.c_str(), "%lf", &value_);
    return kDone;
}

int tc_field::write(std::ofstream* stream)
{
    *stream << Qv::detail::withEightDecimals(value_).view() << std::endl;
    return kDone;
}

void tc_field::pack(PStream& stream) const
{
    stream << value_;
}

void tc_field::unpack(PStream& stream, unsigned char)
{
    stream >> value_;
}

WispenString<char> strp_field::getPersistableString() const
{
    return lengthAsText(text_) + (needsEscaping(text_) ? " 0 1 " + escapedForLineEnd(text_) : " 0 0 " + text_);
}

int strp_field::read(char const* form)
{
    text_ = decodeForm(form);
    return kDone;
}

int strp_field::read(std::ifstream* stream)
{
    int const length = Qv::detail::leadingInt(readLine(*stream));
    text_ = length > 0 ? getestring(stream, length) : WispenString<char>();
    return kDone;
}

int strp_field::write(std::ofstream* stream)
{
    *stream << lengthAsText(text_).view() << " 0" << std::endl;
    if (!text_.empty())
        putestring(stream, text_.c_str());
    return kDone;
}

void strp_field::pack(PStream& stream) const
{
    stream << text_;
}

void strp_field::unpack(PStream& stream, unsigned char)
{
    stream >> text_;
}
