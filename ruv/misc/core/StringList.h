#pragma once

#include "ruv/misc/core/Array.h"
#include "ruv/misc/core/LineSplit.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"

#include <utility>

/// A text in an `Array`. Compares byte by byte, and only with other `StringRec`s.
class RUV_EXPORT StringRec : public ArrayRec {
public:
    explicit StringRec(WispenString<char> value = {}) : text(std::move(value)) {}

    int compare(ArrayRec const& other) const override;
    void printOn(GrowString& out) const override;

    WispenString<char> text;
};

/// Compares the texts in two slots of an `Array`, taking ASCII letters of either case as the same.
RUV_EXPORT int caseInsensitiveCompare(StringRec const** a, StringRec const** b);

/// A list of narrow strings, in the order of adding until `sorted(true)`. Owns its records. One thread at a time.
class RUV_EXPORT StringList : public Array {
public:
    enum class SortMode : int { byteWise = 0, caseInsensitive = 1 };

    StringList();

    /// The copy has records of its own, and is not marked sorted.
    StringList(StringList const& other);

    /// Copies the strings. This list's sort mode and sorted mark stay.
    StringList& operator=(StringList const& other);

    /// A sorted list is sorted again at once.
    void setSortMode(SortMode mode);

    /// These give the string's index.
    unsigned add(WispenString<char> const& text);
    unsigned add(StringRec* rec) { return Array::add(rec); }

    /// Adds the characters from `first` to `last`, both included. An empty range adds the empty string.
    void storeText(char const* first, char const* last);

    /// Adds one string for each line. CR LF, LF CR, CR and LF each end a line, and the last line needs no end.
    void buildFromBuffer(char const* buffer, unsigned size);

    /// Empty at or past the end.
    WispenString<char> get(unsigned index) const;

    /// Does nothing at or past the end. The string isn't moved, even in a sorted list.
    void set(unsigned index, WispenString<char> const& text);

    /// The first record with exactly this text, whatever the sort mode, or null.
    StringRec* findRec(WispenString<char> const& text) const { return record(indexOf(text)); }
    bool contains(WispenString<char> const& text) const { return findRec(text) != nullptr; }

    /// Removes the record that `findRec` gives.
    bool remove(WispenString<char> const& text) { return removeIdx(indexOf(text)); }
    bool remove(ArrayRec const* rec) { return Array::remove(rec); }
    bool removeIdx(unsigned index) { return Array::remove(index); }

private:
    StringRec* record(unsigned index) const { return static_cast<StringRec*>((*this)[index]); }
    unsigned indexOf(WispenString<char> const& text) const;
};
