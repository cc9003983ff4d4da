#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/persist/JSONPersistable.h"

#include <iosfwd>
#include <map>

class Cookie;
class IdStamp;
class PStream;
class TextFile;
class strp_field;

/// What a `configb` holds under one key.
struct ConfigEntryT {
    WispenString<char> type;  ///< Empty for plain text.
    WispenString<char> value;

    bool operator==(ConfigEntryT const&) const = default;
};

/// The owner of a `configb`, who wants to know when it needs saving.
class Dirtiable {
public:
    /// Called with true, once for each change, on the thread that made it.
    virtual void setDirty(bool dirty) = 0;

protected:
    ~Dirtiable() = default;
};

namespace Qv::detail {

/// As `strcasecmp` in the C locale.
struct ConfigKeyOrder {
    bool operator()(WispenString<char> const& a, WispenString<char> const& b) const;
};

}  // namespace Qv::detail

/// A configuration record: named texts, each with an optional type tag, that can be stored as text, JSON or a stream.
///
///     configb record;                     // {
///     record.set("level", 7);             //   level:int 7
///     record.set("title", "Reel two");    //   title Reel two
///     record.asString();                  // }
///
/// Keys that differ only in the case of ASCII letters are one key, spelt as it was first stored. Iterate through the
/// map's interface; a change made through it doesn't make the record dirty.
///
/// The text form has no quoting. A key or tag can't hold white space, a key no colon, a value no line break, and a
/// value loses the white space at its ends: store such a text as a `strp_field`. A line that starts with '#' is a
/// comment.
///
/// Any threads may read a record at once, but a change must not overlap another use.
class configb : public std::map<WispenString<char>, ConfigEntryT, Qv::detail::ConfigKeyOrder>,
                public JSON::iPersistable {
public:
    using caseInsensitiveCompare = key_compare;

    /// The results of `in` and `remove`.
    static constexpr int kFound = 0;
    static constexpr int kNotFound = -1;

    /// `owner` may be null, and must else outlive the record.
    explicit configb(Dirtiable* owner = nullptr);

    /// Holds what `readFromFile` finds, and is named after the path.
    explicit configb(WispenString<wchar_t> const& path);

    /// Reads a version byte, which `pack` doesn't write, and then unpacks.
    explicit configb(PStream& stream);

    /// The copy has no owner and isn't dirty.
    configb(configb const& other);

    /// Keeps this record's owner and dirty flag as they are.
    configb& operator=(configb const& other);

    /// Makes the record clean and its end string "}". The entries stay.
    void init();

    /// The line that closes the text form.
    WispenString<char> const& endString() const noexcept { return endString_; }
    void set_end_str(char const* text) { endString_ = text; }

    /// Only carried along: no form stores it.
    WispenString<char> const& configName() const noexcept { return configName_; }
    void set_config_name(char const* name) { configName_ = name; }

    /// The owner is told of true only.
    void set_dirty(bool dirty);
    bool get_dirty() const noexcept { return dirty_; }

    bool isEmpty() const noexcept { return empty(); }

    // Storing. Each gives 1 when the record changed, which makes it dirty, and else 0. An entry's tag never changes: a
    // value under another tag than the stored one is ignored.

    int set(key_type const& key, ConfigEntryT const& entry);
    int set(key_type const& key, WispenString<char> const& text);  ///< No tag.
    int set(key_type const& key, char const* text);                ///< No tag.
    int set(key_type const& key, int value);                       ///< "int"
    int set(key_type const& key, unsigned value);                  ///< "int"
    int set(key_type const& key, double value);                    ///< "double", to eight decimals.
    int set(key_type const& key, bool value);                      ///< "bool"
    int set(key_type const& key, Cookie const& cookie);            ///< "cookie", without its sub-type.
    int set(key_type const& key, IdStamp const& stamp);            ///< "IdStamp"
    int set(key_type const& key, strp_field const& field);         ///< "textdata"

    /// Any other pointer would be stored as `true`.
    template <class T>
    int set(key_type const& key, T const* pointer) = delete;

    int setInternal(key_type const& key, WispenString<char> const& value, WispenString<char> const& type);

    /// `kFound`, which makes the record dirty, or `kNotFound`. Unlike `in`, it takes the empty key.
    int remove(key_type const& key);

    // Looking up, whatever the tag. Each gives `kFound`, or for an empty or absent key `kNotFound`, leaving `out`
    // alone.

    int in(key_type const& key, ConfigEntryT& out) const;
    int in(key_type const& key, WispenString<char>& out) const;
    int in(key_type const& key, Cookie& out) const;
    int in(key_type const& key, IdStamp& out) const;
    int in(key_type const& key, strp_field& out) const;

    /// Takes a value that starts with a digit or '-', and "true" and "false" as 1 and 0. Any other is `kNotFound`.
    int in(key_type const& key, int& out) const;

    /// For these two, a value that is no number reads as 0.
    int in(key_type const& key, unsigned& out) const;
    int in(key_type const& key, double& out) const;

    /// A value other than "true" or "false" leaves `out` alone, but is still `kFound`.
    int in(key_type const& key, bool& out) const;

    /// Copies up to `length` characters into a buffer of `length + 1`. A value of nothing but white space gives the
    /// empty text and `kNotFound`.
    int in(key_type const& key, char* out, int length) const;

    /// Copies the whole value, for which the caller must know that there is room.
    int in(key_type const& key, char* out) const;

    // Writing the text form, in key order

    /// LF between the lines, and none after the last.
    [[nodiscard]] WispenString<char> asString() const;

    /// Appends the lines, `indent` blanks in. Only `readFromFile` reads an indented record back.
    void writeTo(TextFile& file, unsigned short indent) const;

    /// Writes the entries whose keys begin with `prefix`, in either case; all of them for null.
    void dump(std::ofstream* stream, char const* prefix) const;

    /// Replaces the file. False when it can't be opened, written or closed.
    [[nodiscard]] bool dump(WispenString<wchar_t> const& path) const;

    // Reading the text form. Each stores what it finds as `set` does, and gives 1, or 0 when there is no record. A text
    // may end without its end line.

    /// Skips the first line, whatever it holds, and stops where `parseLine` says. A file of fewer than two lines is no
    /// record. Leaves the record clean.
    int readFromFile(WispenString<wchar_t> const& path);

    /// The record starts at `line`, which is exactly "{", and ends at a line that is exactly the end string. Moves
    /// `line` past that, or to the line count plus 1 when there is none.
    int buildFrom(TextFile const& file, unsigned& line);
    int buildFrom(TextFile const& file);

    /// As `buildFrom`. Only LF ends a line, so a text with CR LF is no record.
    int fromString(WispenString<char> const& text);

    /// Stores the line's entry, if it has one, and gives 0. Gives 1 and stores nothing when the key is the end string
    /// or a start of it, in either case; the empty key is one.
    int parseLine(char const* line);

    [[nodiscard]] static bool isComment(char const* line) noexcept { return line && *line == '#'; }
    [[nodiscard]] static bool isBlank(char const* line) noexcept;

    // The other forms. Their readers add only keys that are absent, and don't tell the owner.

    /// "int" and "long" entries become 32-bit numbers, "double" ones single-precision numbers, and all others strings.
    void write(JSON::Builder& builder) const override;

    /// Tags whole numbers "int", saturating, and the other attributes "double", "String" or "bool". Ignores children.
    /// False only for null. The dirty flag stays.
    bool read(Qv::Ptr<JSON::Element> const& element) override;

    /// A 32-bit count, then each entry's key, value and tag as terminated texts.
    void pack(PStream& stream) const;

    /// Ends with `init()`. Where the data ends early, the whole entries are kept and the stream has `failed()`.
    void unpack(PStream& stream, unsigned char version);

private:
    void dumpTo(std::ostream& stream, char const* prefix) const;

    static constexpr char kUsualEndString[] = "}";

    /// Null for the empty key too.
    ConfigEntryT const* findEntry(key_type const& key) const;

    /// Hands the key's value to `use`, when there is one.
    template <class Use>
    int withValue(key_type const& key, Use use) const;

    WispenString<char> endString_ = kUsualEndString;
    WispenString<char> configName_;
    bool dirty_ = false;
    Dirtiable* owner_ = nullptr;
};

/// Finds the parts of a line "key:type value", each from its start to just before its end, and gives 1. Without a tag,
/// both of its positions are 0; without a value, its end isn't after its start. A blank line or a comment gives 0.
int tokenise(char const* line, int* keyStart, int* keyEnd, int* valueStart, int* valueEnd, int* typeStart,
             int* typeEnd);
