#pragma once

#include "ruv/misc/core/Ptr.h"
#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/Vector.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/os/iFile.h"

#include <cstddef>
#include <vector>

/// Lines of 8-bit text in memory, and the path that they are loaded from or saved to.
///
///     TextFile notes(path, true);
///     notes.appendLine("reel 2 is back");
///     if (!notes.save())
///         warnOfLostNotes();
///
/// Lines are bytes: no encoding is checked. Nothing reaches the disk but by `save`. One thread at a time.
///
/// A file of more than 32 bytes that begins with ":SEA" is enciphered: the rest is a text of
/// `EncryptionServices::aes_encrypt`. `load` deciphers it with the deployment's key; `save` always writes plain text.
class TextFile {
public:
    using Lines = StdVector<WispenString<char>>;

    /// What `save` puts between lines. Any other value counts as `lf`.
    enum class eEOLStyle : int {
        lf = 0,
        crLf = 1,
    };

    static constexpr unsigned npos = ~0u;

    /// The setting, in the unnamed section of the platform's global store, that holds the key of enciphered files.
    static constexpr char kKeySetting[] = "TextFileKey";

    /// Gives the whole process the key of enciphered files: 32 characters, whose bytes are the AES key. It holds over
    /// `kKeySetting` until it is set to the empty text. There is no default. Any thread may call.
    static void setKey(WispenString<char> const& key);

    /// The number of leading bytes that aren't text: 3 for a UTF-8 byte-order mark, 4 for ":SEA", or else 0.
    [[nodiscard]] static unsigned getBOMLength(char const* bytes, std::size_t count);

    TextFile() = default;

    /// With `loadNow`, a file that can't be loaded gives no lines. A narrow path is widened one byte to a character.
    TextFile(WispenString<wchar_t> const& path, bool loadNow);
    TextFile(WispenString<char> const& path, bool loadNow);

    /// The next `save` writes into `file` and lets go of it; it stays open for its other holders. Nothing is read from
    /// it, whatever the flag says.
    TextFile(Qv::Ptr<iFile> const& file, bool loadNow);

    /// Appends the file's lines to those already here. A path that isn't empty becomes this object's own; an empty one
    /// stands for it. The last two arguments have no effect.
    ///
    /// CR, LF, CR LF and LF CR each end a line. In a plain file, all that follows a NUL byte reads as NULs.
    ///
    /// False, with no line added, for a file that is missing, unreadable, empty, of 4 GiB or more, or enciphered with
    /// a key that we lack, and when memory runs out.
    bool load(WispenString<wchar_t> const& path = {}, char = '\n', bool = false);

    /// Replaces the file with the lines, with no line end after the last and no byte-order mark. The path is taken as
    /// by `load`. False when the file can't be written, which leaves it as it was (a device may be cut short). A file
    /// handed to the constructor is written into where it stands.
    bool save(WispenString<wchar_t> const& path = {}, eEOLStyle style = eEOLStyle::crLf);

    /// A line is stored as given, with any line ends inside it. Wide text becomes UTF-8.
    void appendLine(WispenString<char> const& line);
    void appendLine(WispenString<wchar_t> const& line);

    void appendLines(Vector<WispenString<char>> const& lines);

    template <class Char, class Allocator>
    void appendLines(std::vector<WispenString<Char>, Allocator> const& lines)
    {
        for (auto const& line : lines)
            appendLine(line);
    }

    /// These two do nothing for an index past the last line.
    void removeLine(unsigned index);
    void changeLine(unsigned index, WispenString<char> const& line);

    /// Takes the other's lines in place of ours, but not its path or its open file.
    void copyFrom(TextFile const& other) { lines_ = other.lines_; }

    void clear() noexcept { lines_.clear(); }

    unsigned lineCount() const noexcept { return static_cast<unsigned>(lines_.size()); }

    /// The empty text for an index past the last line.
    WispenString<char> operator[](unsigned index) const;

    Lines::const_iterator begin() const noexcept { return lines_.begin(); }
    Lines::const_iterator end() const noexcept { return lines_.end(); }

    /// The first line from `start` on that contains `text`, or `npos`. An empty line contains nothing, not even "".
    [[nodiscard]] unsigned find(WispenString<char> const& text, unsigned start = 0) const;

    /// The bytes in all lines, without line ends.
    [[nodiscard]] unsigned getSize() const;

    /// The lines with LF between them. Empty lines at the start leave no trace.
    [[nodiscard]] WispenString<char> asString() const;

private:
    void adoptPath(WispenString<wchar_t> const& path);

    Lines lines_;
    WispenString<wchar_t> path_;
    Qv::Ptr<iFile> file_;
};
