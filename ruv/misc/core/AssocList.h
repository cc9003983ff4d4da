#pragma once

// Ordered lists of keys and values. A list, its copies and its records belong to one thread at a time.

#include "ruv/misc/core/SmartPtr.h"
#include "ruv/misc/core/Vector.h"
#include "ruv/misc/core/WispenString.h"

#include <cstdio>
#include <iosfwd>
#include <utility>

class GrowString;

struct AssocListRec {
    AssocListRec() = default;
    explicit AssocListRec(WispenString<char> keyText, WispenString<char> valueText = {})
        : key(std::move(keyText)), value(std::move(valueText))
    {
    }
    virtual ~AssocListRec() = default;

    /// Compares only the keys.
    bool operator==(AssocListRec const& other) const { return key == other.key; }

    /// `format` is a printf format whose two conversions, both "%s", take the key and the value. Never outside text.
    void printOn(GrowString& out, char const* format) const;

    WispenString<char> key;
    WispenString<char> value;
};

/// The key, a blank and the value.
std::ostream& operator<<(std::ostream& out, AssocListRec const& record);

/// Records with unique, case-sensitive keys, in the order in which they were added. Records aren't copied: one that is
/// in several lists shows a new value in all of them.
///
/// In a file, each line holds a key and a value, parted by white space:
///
///     title "A \"quoted\" word"   /* comments are as in C++ */
///     "home page" "http:/\/example.com"
///
/// Comments count between quotes too. A backslash escapes '"', '*', '/' and itself, and is ordinary elsewhere.
class AssocListRep {
public:
    using Record = SmartPtr<AssocListRec>;

    /// The flag makes no difference.
    explicit AssocListRep(bool = false) {}

    /// Calls `readFromFile`.
    explicit AssocListRep(char const* path, bool = false);

    virtual ~AssocListRep() = default;

    Vector<Record> const& records() const { return records_; }

    /// The `errno` of the last file that couldn't be opened for reading, or 0.
    int error() const { return error_; }

    /// The record with the key, or null.
    Record find(Record const& record) const;
    Record find(WispenString<char> const& key) const;

    /// The record with the key. When there is none, `record` is appended. Null gives null.
    Record intern(Record const& record);

    /// The record with the key. When there is none, one with an empty value is appended.
    Record intern(WispenString<char> const& key);

    /// A key that is already there keeps its value.
    void add(Record const& record);
    void add(AssocListRep const& other);

    /// Empty for an unknown key.
    WispenString<char> get(WispenString<char> const& key) const;
    void set(WispenString<char> const& key, WispenString<char> const& value);

    /// Each record's `printOn`, with `separator` between them.
    void printOn(GrowString& out, char const* format, char const* separator) const;

    /// Sets each pair of the file. Lines with an empty key, such as indented ones, and a last line without a line feed
    /// are ignored. False when the file can't be opened or read; the pairs read until then stay.
    [[nodiscard]] bool readFromFile(WispenString<char> const& path);

    /// Replaces the file. False, with the file as it was, when that fails and when a key or a value holds a line feed.
    [[nodiscard]] bool writeToFile(WispenString<char> const& path) const;

    /// Reads one line's first two words. False, with both empty, when the file ends before the line does.
    static bool readTokenPair(std::FILE* file, WispenString<char>& key, WispenString<char>& value);

private:
    Vector<Record> records_;
    int error_ = 0;
};

/// A handle to an `AssocListRep` that is made when first needed. Copies made after that share it.
class AssocList {
public:
    /// The flag is handed to the representation.
    explicit AssocList(bool flag = false) : flag_(flag) {}

    /// Makes the representation unless there is one.
    AssocListRep& demand();

    /// Null until an operation has needed it.
    SmartPtr<AssocListRep> const& rep() const { return rep_; }

    unsigned size() const { return rep_ ? static_cast<unsigned>(rep_->records().size()) : 0; }

    /// Null past the end.
    AssocListRec* at(unsigned index) const;

    /// Never null: an unknown key is appended with an empty value.
    AssocListRec* operator[](WispenString<char> const& key);

    /// As `AssocListRep::add`.
    AssocList& operator+=(AssocList const& other);
    AssocList& operator+=(SmartPtr<AssocListRec> const& record);

private:
    SmartPtr<AssocListRep> rep_;
    bool flag_;
};

/// Walks a list's records, and keeps them alive meanwhile.
///
///     for (AssocListIter it(list); *it; ++it)
///         use((*it)->key);
class AssocListIter {
public:
    explicit AssocListIter(AssocList list) : list_(std::move(list)) {}

    /// Null past the end.
    AssocListRec* operator*() const { return list_.at(index_); }

    AssocListIter& operator++()
    {
        ++index_;
        return *this;
    }

private:
    AssocList list_;
    unsigned index_ = 0;
};
