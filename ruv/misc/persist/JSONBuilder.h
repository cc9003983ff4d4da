#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"

#include <string>
#include <string_view>

class TextFile;

namespace JSON {

/// Writes JSON text from start to end, and supplies the commas, quotation marks and escapes.
///
///     JSON::Builder builder(JSON::Builder::kLinePerPiece);
///     builder.startChild(nullptr);
///     builder.add("name", clip.name, true);
///     builder.add("frames", clip.frames);
///     builder.endChild();
///     send(builder.getOutputUTF8());
///
/// It doesn't check that brackets pair up, that names are unique or that raw values are JSON. One thread at a time.
class Builder {
public:
    /// To be combined with `|`.
    enum Flags : unsigned {
        kDefault = 0,
        kCompact = 1,       ///< ":" after a name, in place of " : ".
        kLinePerPiece = 2,  ///< Each member and bracket starts a line. Only `printTo` shows the lines.
    };

    explicit Builder(unsigned flags = kDefault);

    /// Starts a new document with the same flags.
    void clear();

    // Objects and arrays. A null name opens an unnamed one; an empty name is written, as "".

    void startChild(char const* name);
    void endChild();
    void startArray(char const* name);
    void endArray();

    void addArray(char const* name, StdVector<WispenString<wchar_t>> const& values, bool quoted);

    // Members that stand alone, as an array's do, when the name is null or empty. A text is escaped when `quoted`, and
    // else written raw.

    void add(char const* name, WispenString<char> const& value, bool quoted);
    void add(char const* name, WispenString<wchar_t> const& value, bool quoted);
    void add(char const* name, char const* value, bool quoted);
    void add(char const* name, wchar_t const* value, bool quoted);
    void add(char const* name, bool value);
    void add(char const* name, int value);

    /// A text needs its third argument: without these it would be written as `true`.
    void add(char const* name, char const* value) = delete;
    void add(char const* name, wchar_t const* value) = delete;

    // Members that always have a name: a null or empty one gives `"" : 5`, as stored documents have it.

    void add(char const* name, long value);
    void add(char const* name, unsigned value);

    /// To five decimals. NaN and infinity are written as null.
    void add(char const* name, float value);

    // Taking the text out changes nothing. The first three join the lines with nothing between them.

    [[nodiscard]] WispenString<wchar_t> getOutput() const;
    [[nodiscard]] WispenString<char> getOutputUTF8() const;

    /// Creates or replaces the file. False when it can't be completely written, which leaves it as it was.
    [[nodiscard]] bool writeTo(WispenString<wchar_t> const& path) const;

    /// Appends the lines to `file`, which isn't saved. They start `indent` spaces in, and `step` more for each level.
    void printTo(TextFile& file, unsigned char step, unsigned char indent) const;

    // What the above are made of

    /// Ends the text with a comma, unless its last line is empty or ends in an opening bracket.
    void addSeparator();

    /// Adds a piece as it stands: as a new line with `kLinePerPiece`, else to the one line.
    void append(WispenString<char> const& piece);
    void append(char piece);

    /// Whether the text has a quotation mark, backslash, TAB, LF or CR.
    [[nodiscard]] static bool needsEscaping(WispenString<char> const& text);

    /// Puts a backslash before each of those five. The character itself follows, never a letter such as "n": that is
    /// the stored format, which `JSON::parse` reads but a strict parser doesn't.
    [[nodiscard]] static WispenString<char> makePrintable(WispenString<char> const& text);

private:
    using Bytes = std::basic_string<char, std::char_traits<char>, StdAllocator<char>>;

    /// How a value is written: as it stands, known to hold no NUL, or as it stands, or quoted and escaped.
    enum class eValue : unsigned char { plain = 0, raw = 1, quoted = 2 };

    /// Only a null name is left out.
    void addPiece(char const* name, std::string_view value, eValue kind = eValue::plain);

    /// Starts a piece: a new line with `kLinePerPiece`. Gives where it starts.
    std::size_t startPiece();

    /// As a string copies it, the piece that holds a NUL reads as NULs from there on.
    void endPiece(std::size_t start);

    /// Whether the text held a NUL.
    bool writeQuoted(std::string_view text);

    std::string_view line(std::size_t index) const;
    std::string_view lastLine() const { return line(lineStarts_.size() - 1); }

    Bytes text_;                         // UTF-8: the lines, one after another.
    StdVector<std::size_t> lineStarts_;  // Exactly one without `kLinePerPiece`.
    unsigned flags_;
    bool heldNul_ = false;
};

}  // namespace JSON
