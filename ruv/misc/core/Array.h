#pragma once

#include "ruv/platform/base/Export.h"

#include <vector>

class GrowString;

/// The base of whatever is kept in an `Array`.
class RUV_EXPORT ArrayRec {
public:
    ArrayRec() = default;
    ArrayRec(ArrayRec const&) noexcept {}
    ArrayRec& operator=(ArrayRec const&) noexcept { return *this; }
    virtual ~ArrayRec() = default;

    /// Negative, zero or positive. The base has no order: it gives 0 for the same object and 1 for any other.
    virtual int compare(ArrayRec const& other) const { return this == &other ? 0 : 1; }
    virtual bool operator==(ArrayRec const& other) const { return compare(other) == 0; }
    virtual bool operator!=(ArrayRec const& other) const { return !operator==(other); }

    /// The base prints the low half of its address, and leaves `out` in hexadecimal mode.
    virtual void printOn(GrowString& out) const;

    /// The number of places in owning arrays that hold this record. It isn't copied with the record.
    unsigned useCount() const noexcept { return useCount_; }

private:
    friend class Array;

    unsigned useCount_ = 0;
};

/// An array of pointers to records, which can own them and can keep them sorted.
///
/// Owning arrays share records by their use count: a record is deleted when the last of them lets it go. One thread at
/// a time, and that goes for all arrays that share a record.
class RUV_EXPORT Array {
public:
    /// Takes the addresses of two slots, each an `ArrayRec*`, as `qsort` passes them.
    using CompareFn = int (*)(void const*, void const*);

    /// The index that stands for "not found" and "not added".
    static constexpr unsigned npos = ~0u;

    /// Empty, not owning, not sorted.
    Array() = default;
    Array(Array const& other);
    virtual ~Array();

    /// Takes the same records, and the owning and sorted marks. This array's compare override stays.
    Array& operator=(Array const& other);

    /// Back to a new array's state, without releasing any record.
    void init();

    /// "(first second ...)".
    virtual void printOn(GrowString& out) const;

    unsigned size() const noexcept { return static_cast<unsigned>(items_.size()); }
    bool empty() const noexcept { return items_.empty(); }
    unsigned capacity() const noexcept { return static_cast<unsigned>(items_.capacity()); }

    /// Null at or past the end.
    ArrayRec* operator[](unsigned index) const noexcept { return index < size() ? items_[index] : nullptr; }
    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

    /// Choose this before adding records: those already there aren't counted afterwards.
    void ownsRecords(bool owns) noexcept { owns_ = owns; }
    bool ownsRecords() const noexcept { return owns_; }

    /// Makes room for `count` records. 0 is `clear()`.
    void sizeFor(unsigned count);

    // Every record enters through these three. The first two ignore null and leave the sorted mark alone.

    /// Appends when `index` is at or past the end.
    virtual void insertDatum(ArrayRec* rec, unsigned index);
    virtual void appendDatum(ArrayRec* rec);

    /// Clears the sorted mark. Does nothing at or past the end.
    virtual void replaceDatum(unsigned index, ArrayRec* rec);

    /// Clears the sorted mark. Gives the record's index, or `npos` for null.
    unsigned append(ArrayRec* rec);

    /// Clears the sorted mark. Gives `index`.
    unsigned insert(ArrayRec* rec, unsigned index);

    /// Puts the record in its sorted place, or last in an unsorted array. Gives its index, or `npos` for null.
    unsigned add(ArrayRec* rec);
    Array& add(Array const& other);

    /// Adds the record and gives true, unless an equal one is there. `index` is the place of whichever stays. An owning
    /// array deletes a refused record that no array holds.
    bool intern(ArrayRec* rec, unsigned& index);

    /// Whether an equal record is there. `index` is its place, or else the place where `rec` belongs. A sorted array
    /// finds any one of several equal records, an unsorted one the first.
    bool locate(ArrayRec const* rec, unsigned& index) const;
    bool locateSorted(ArrayRec const* rec, unsigned& index) const;

    /// The index of an equal record, or `npos`.
    unsigned find(ArrayRec const* rec) const;

    /// These give false when there is nothing to remove.
    bool remove(unsigned index);
    bool remove(ArrayRec const* rec) { return remove(find(rec)); }

    /// Removes that very object, looking only in the run of equal records that `find` leads to.
    bool removeIdenticle(ArrayRec const* rec);

    /// Releases the records and the storage. The marks stay.
    void clear();

    /// Sorts, unless the array is marked sorted already, and marks it so.
    void sort();
    void sorted(bool on);
    bool sorted() const noexcept { return sorted_; }

    /// Orders by `compare` in place of the records' own; null goes back to that. A sorted array is sorted again.
    void overrideCompareFn(CompareFn compare);

    bool operator==(Array const& other) const;

private:
    int compareAt(unsigned index, ArrayRec const* rec) const;
    bool isEqualAt(unsigned index, ArrayRec const* rec) const;
    void retain(ArrayRec* rec) const noexcept;
    void release(ArrayRec* rec) const noexcept;

    std::vector<ArrayRec*> items_;
    bool owns_ = false;
    bool sorted_ = false;
    CompareFn compareOverride_ = nullptr;
};

/// The base of whatever is kept in a `Set`.
class RUV_EXPORT SetRec : public ArrayRec {};

/// An `Array` that is sorted from the start. `intern` keeps it free of equal records.
class RUV_EXPORT Set : public Array {
public:
    Set() { sort(); }
};
