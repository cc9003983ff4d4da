/*
 * Reads and writes characters, words, lines and raw numbers, on a file if there is one and
 * otherwise on text in memory. Output ends in `rawWrite`, and the stream operators break long
 * lines on the way there. Input starts in `rawRead`; `getChar` builds on it, leaving out comments
 * on request and tracking quotes, and words, lines and numbers build on `getChar`. The end of
 * input reads as a zero character, so `atEnd_` is what tells it from a zero byte.
 */
#include "ruv/misc/core/ByteStream.h"

#include <array>
#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "Numbers are read and written as they lie in memory");

namespace {

constexpr char kQuote = '"';

template <class Number>
using BytesOf = std::array<char, sizeof(Number)>;

template <class Number>
ByteStream& readNumber(ByteStream& stream, Number& number)
{
    // Bytes missing at the end count as zero: an unsigned read from just the bytes 34 12 (hex)
    // gives 0x1234.
    BytesOf<Number> bytes;
    for (char& byte : bytes)
        byte = stream.getChar();
    number = std::bit_cast<Number>(bytes);
    return stream;
}

}  // namespace

ByteStream::ByteStream(GrowString& text)
{
    text.transferContent(text_);
}

ByteStream::ByteStream(WispenString<char> const& text)
{
    text_ = text;
}

ByteStream::~ByteStream()
{
    // Flushes the file but doesn't close it.
    flush();
}

// Unlike `reset()`, also lets go of the file and forgets an open quote.
void ByteStream::init()
{
    file_ = nullptr;
    inQuotes_ = false;
    reset();
}

void ByteStream::reset()
{
    text_.reset();
    position_ = 0;
    written_ = 0;
    atEnd_ = false;
    separators.reset();
    skipComments = false;
    escapeCharacter = 0;
    lineLength = 0;
}

void ByteStream::position(unsigned offset)
{
    position_ = offset;
    // In memory any offset is accepted, and one beyond the text shows as the end only at the next
    // read.
    atEnd_ = file_ && std::fseek(file_, offset, SEEK_SET) != 0;
}

void ByteStream::rawWrite(unsigned char byte)
{
    if (file_) {
        std::fputc(byte, file_);
    } else {
        text_[position_] = static_cast<char>(byte);
        ++position_;
    }
    ++written_;
}

void ByteStream::wrapIfLineIsFull()
{
    // `written_` counts the breaks too, so a full line and its break form one period. With a line
    // length of 4, breaks come after 4 and 9 bytes, or after 4 and 10 with an escape character
    // before each. The test runs before a byte is written, so text that just fills a line gets no
    // break after it.
    std::uint64_t const breakLength = escapeCharacter ? 2 : 1;
    if (lineLength == 0 || (written_ + breakLength) % (lineLength + breakLength) != 0)
        return;
    if (escapeCharacter)
        rawWrite(static_cast<unsigned char>(escapeCharacter));
    rawWrite('\n');
}

ByteStream& ByteStream::operator<<(unsigned char byte)
{
    wrapIfLineIsFull();
    rawWrite(byte);
    return *this;
}

ByteStream& ByteStream::operator<<(char const* text)
{
    for (; text && *text; ++text)
        *this << *text;
    return *this;
}

ByteStream& ByteStream::operator<<(double number)
{
    write(std::bit_cast<BytesOf<double>>(number).data(), sizeof number);
    return *this;
}

void ByteStream::write(char const* bytes, unsigned count)
{
    for (char const byte : std::string_view(bytes, count))
        *this << byte;
}

bool ByteStream::flush()
{
    // The error flag of a file stays set, so this also reports an earlier fputc failure, which
    // `rawWrite` ignores.
    return !file_ || (std::fflush(file_) == 0 && !std::ferror(file_));
}

bool ByteStream::rawRead(unsigned char& byte)
{
    // An int, so that the byte 0xFF stays distinct from EOF.
    int next = EOF;
    if (file_)
        next = std::getc(file_);
    else if (position_ < text_.size())
        next = static_cast<unsigned char>(text_[position_++]);

    atEnd_ |= next == EOF;
    byte = next == EOF ? 0 : static_cast<unsigned char>(next);
    return next != EOF;
}

char ByteStream::readRaw()
{
    unsigned char byte = 0;
    rawRead(byte);
    return static_cast<char>(byte);
}

char ByteStream::getChar()
{
    // Slashes within quotes are plain text: "a//b" in quotes comes through whole.
    char const character = skipComments && !inQuotes_ ? readOutsideComments() : readRaw();
    if (character == kQuote)
        inQuotes_ = !inQuotes_;
    return character;
}

// Loops because one comment may directly follow another. The line break that ends a line comment
// is dropped with it, so a//b, a line break and c read as ac.
char ByteStream::readOutsideComments()
{
    for (;;) {
        char const character = readRaw();
        if (character != '/')
            return character;
        char const next = readRaw();
        if (next == '*') {
            skipBlockComment();
        } else if (next == '/') {
            skipLineComment();
        } else {
            unget(next);
            return character;
        }
    }
}

void ByteStream::skipBlockComment()
{
    unsigned char previous = 0;
    unsigned char byte = 0;
    while (rawRead(byte) && !(previous == '*' && byte == '/'))
        previous = byte;
}

void ByteStream::skipLineComment()
{
    unsigned char byte = 0;
    while (rawRead(byte) && byte != '\n') {
    }
}

void ByteStream::unget(char character)
{
    // The last read got no byte, so there is none to put back.
    if (atEnd_)
        return;
    if (file_)
        std::ungetc(static_cast<unsigned char>(character), file_);
    else if (position_ > 0)
        text_[--position_] = character;
}

// Appends to what `line` already holds. The line break is used up but not stored, and a zero byte
// ends the line as well.
void ByteStream::getLine(GrowString& line)
{
    for (char character = getChar(); character && character != '\n'; character = getChar())
        line.append(character);
}

bool ByteStream::isSeparator(char character) const
{
    return separators.view().find(character) != std::string_view::npos;
}

void ByteStream::skipSeparators()
{
    char character = getChar();
    while (character && isSeparator(character))
        character = getChar();
    undoGetChar(character);
}

void ByteStream::undoGetChar(char character)
{
    // The next `getChar` will toggle the state again for this same quote.
    if (character == kQuote)
        inQuotes_ = !inQuotes_;
    else if (character == '/')
        atEnd_ = false;  // The look for a comment may have met the end, but this slash comes before that.
    unget(character);
}

RUV_EXPORT ByteStream& operator>>(ByteStream& stream, GrowString& word)
{
    word = "";
    bool escaped = false;
    while (char const character = stream.getChar()) {
        if (character == stream.escapeCharacter) {
            escaped = true;
        } else if (escaped || !stream.isSeparator(character)) {
            word.append(character);
            escaped = false;
        } else {
            stream.skipSeparators();
            break;
        }
    }
    return stream;
}

ByteStream& operator>>(ByteStream& stream, unsigned short& number)
{
    return readNumber(stream, number);
}

ByteStream& operator>>(ByteStream& stream, unsigned& number)
{
    return readNumber(stream, number);
}

ByteStream& operator>>(ByteStream& stream, unsigned long& number)
{
    return readNumber(stream, number);
}

ByteStream& operator>>(ByteStream& stream, double& number)
{
    return readNumber(stream, number);
}
