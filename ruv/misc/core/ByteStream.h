#pragma once

#include "ruv/misc/core/GrowString.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <cstdio>

/// A stream of characters over a text in memory or an open file. It can wrap what it writes, and drop C and C++
/// comments from what it reads.
///
///     ByteStream stream(file);
///     stream.separators = ", ";
///     stream.skipComments = true;
///     stream >> first >> second;
///
/// Reading past the end gives 0 and sets `atEnd()`. A file's write errors show in `flush()`. One thread at a time.
class RUV_EXPORT ByteStream {
public:
    /// Takes over the text, and leaves `text` empty.
    explicit ByteStream(GrowString& text);

    /// Holds a copy.
    explicit ByteStream(WispenString<char> const& text);

    /// The caller keeps the file, and closes it after the stream's death.
    explicit ByteStream(std::FILE* file) : file_(file) {}

    /// Flushes a file.
    virtual ~ByteStream();

    ByteStream(ByteStream const&) = delete;
    ByteStream& operator=(ByteStream const&) = delete;

    /// Becomes an empty memory stream with the default settings.
    void init();

    /// Empties the text and restores the default settings. The file and `inQuotes()` stay as they are.
    void reset();

    /// Moves to an offset from the start, and clears `atEnd()` unless a file can't seek.
    void position(unsigned offset);

    bool atEnd() const { return atEnd_; }

    /// Whether `getChar` has given an odd number of double quotes.
    bool inQuotes() const { return inQuotes_; }

    /// The bytes of a memory stream.
    GrowString const& text() const { return text_; }

    /// The number of bytes written since `reset`, those of the wrapping included.
    unsigned written() const { return written_; }

    // Writing

    /// Never wraps. In memory, a gap between the end of the text and the position is filled with blanks.
    void rawWrite(unsigned char byte);

    ByteStream& operator<<(unsigned char byte);

    /// Writes the character, which would otherwise be ambiguous between a byte and a number.
    ByteStream& operator<<(char character) { return *this << static_cast<unsigned char>(character); }

    ByteStream& operator<<(char const* text);

    /// Writes the 8 bytes of the number, lowest first.
    ByteStream& operator<<(double number);

    void write(char const* bytes, unsigned count);

    /// False when this or any earlier transfer of the file failed.
    bool flush();

    // Reading

    /// Never skips comments. False at the end.
    bool rawRead(unsigned char& byte);

    /// The next character, outside comments when those are skipped. A line comment takes its line feed with it.
    char getChar();

    /// Has `character` read next; in memory it replaces the one before the position. Does nothing `atEnd()` or at the
    /// start of a text, and leaves `inQuotes()` alone.
    void unget(char character);

    /// APPENDS the characters up to a line feed or a NUL, which is dropped.
    void getLine(GrowString& line);

    /// Reads up to a separator, and drops the separators that follow. A separator at the start gives an empty word.
    friend ByteStream& operator>>(ByteStream& stream, GrowString& word);

    // Settings

    /// The characters that end a word.
    GrowString separators;

    /// Comments are never looked for between double quotes.
    bool skipComments = false;

    /// Makes the next character part of a word, though it can't escape itself. It also ends each wrapped line.
    /// 0 for none.
    char escapeCharacter = 0;

    /// A line feed is put in after this many bytes, counted over all that is written, not by lines. 0 for never.
    unsigned lineLength = 0;

private:
    void wrapIfLineIsFull();
    char readRaw();
    char readOutsideComments();
    void skipBlockComment();
    void skipLineComment();
    bool isSeparator(char character) const;
    void skipSeparators();
    void undoGetChar(char character);

    GrowString text_;
    std::FILE* file_ = nullptr;
    unsigned position_ = 0;  // In the text; a file keeps its own.
    unsigned written_ = 0;
    bool atEnd_ = false;
    bool inQuotes_ = false;
};

// Binary numbers, lowest byte first. They are read by `getChar`, so switch `skipComments` off for them.

RUV_EXPORT ByteStream& operator>>(ByteStream& stream, unsigned short& number);
RUV_EXPORT ByteStream& operator>>(ByteStream& stream, unsigned& number);
RUV_EXPORT ByteStream& operator>>(ByteStream& stream, unsigned long& number);
RUV_EXPORT ByteStream& operator>>(ByteStream& stream, double& number);
