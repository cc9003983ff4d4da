#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/ThreadId.h"

#include <atomic>
#include <cstdint>

/// The base of whatever is kept in a `DLList`. It carries the links, so it is in at most one list, and must be taken
/// out before it dies. A record in no list links to itself; so does a copy.
class RUV_EXPORT DLListRec {
public:
    DLListRec() = default;
    DLListRec(DLListRec const&) noexcept {}
    DLListRec& operator=(DLListRec const&) noexcept { return *this; }
    virtual ~DLListRec() = default;

    /// The base is equal only to itself.
    virtual bool operator==(DLListRec const& other) const { return this == &other; }

    DLListRec* next() const noexcept { return next_; }
    DLListRec* previous() const noexcept { return previous_; }

    // These work on the ring alone. No list hears of them.
    void reset() noexcept { next_ = previous_ = this; }
    void insert(DLListRec* before) noexcept;
    void remove() noexcept;

private:
    friend class DLList;

    DLListRec* next_ = this;
    DLListRec* previous_ = this;
    std::uint64_t leftDuringWalk_ = 0;  // The serial number of the latest walk during which it left its list.
};

/// An intrusive, circular, doubly-linked list: adding and removing never allocate. One thread at a time.
class RUV_EXPORT DLList {
public:
    static constexpr Qv::ThreadId kNoOwner = ~Qv::ThreadId{0};

    /// Empty, and not owning.
    DLList() = default;
    virtual ~DLList();

    DLList(DLList const&) = delete;

    /// Moves: clears this list, then takes all of `other`'s records and its owning flag.
    DLList& operator=(DLList& other);

    /// Back to a new list's state, without deleting any record.
    void init();

    /// Null when the list is empty.
    DLListRec* first() const;
    DLListRec* last() const;

    bool isEmpty() const { return first() == nullptr; }

    /// Counts the records.
    unsigned size() const;

    /// An owning list deletes the records that are removed from it.
    bool ownsRecords() const;
    void ownsRecords(bool owns);

    /// Puts the record first.
    void insert(DLListRec* rec);
    void append(DLListRec* rec);

    /// Puts the record before `at`, which is in this list.
    void insertAt(DLListRec* rec, DLListRec* at);

    /// Takes a record of this list out, and never deletes it. Ignores null.
    void extract(DLListRec* rec);
    void remove(DLListRec* rec);

    /// A list that doesn't own its records only forgets them: they stay linked among themselves.
    void clear();

    /// Makes the second record the first.
    void rotate();

    /// Calls `visit(record, argument)` for the records in order. The list rotates as it goes, so the record in hand is
    /// `first()`; it is turned back at the end, also when `visit` throws.
    ///
    /// `visit` may add, extract and remove any records, and may start another walk. No walk visits a record twice, nor
    /// one that has been out of the list since that walk began. A new record is visited if it lies ahead of the walk.
    void apply(void (*visit)(DLListRec*, void*), void* argument);

    /// Whether a record of the list equals `rec`.
    bool member(DLListRec* rec) const;

    /// A trace, for debugging, of which thread is inside the list. Every operation is bracketed by these two. They
    /// keep no thread out: one that comes second goes unrecorded.
    void beginOwnership() const noexcept;
    void endOwnership() const noexcept;
    Qv::ThreadId ownerThread() const noexcept { return owner_.load(); }

private:
    class Ownership;
    class Walk;

    void forgetRecords() noexcept;

    DLListRec* head_ = nullptr;
    bool owns_ = false;
    Walk* innermostWalk_ = nullptr;
    mutable std::atomic<Qv::ThreadId> owner_ = kNoOwner;
    mutable unsigned ownerDepth_ = 0;
};

/// A position in a list, from which the list can be edited. Between the last record and the first it stands on null.
///
///     for (DLListIterator it(list); it; ++it) {
///         if (isStale(it.get()))
///             it.remove();
///     }
class RUV_EXPORT DLListIterator : public DLListRec {
public:
    /// Stands on the first record. The list must outlive the iterator, and be changeable if it is to be edited.
    explicit DLListIterator(DLList const& list);

    /// Does nothing.
    void init() {}

    DLListRec* get() const noexcept { return current_; }
    explicit operator bool() const noexcept { return current_ != nullptr; }

    DLListIterator& operator++();
    DLListIterator& operator--();

    /// These take the current record out, if there is one, and step back, so that `++` goes on after it.
    void remove();
    void extract();

    /// Puts `rec` before the current record, or first when there is none, and stands on it.
    void insert(DLListRec* rec);

    /// Advances until the current record equals `rec`, or to null.
    void find(DLListRec const* rec);

private:
    DLListRec* stepBack();

    DLList* list_;
    DLListRec* current_;
};
