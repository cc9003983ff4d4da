#pragma once

#include "ruv/misc/persist/TagMarkerTable.h"
#include "ruv/misc/tasks/RWLock.h"

/// The application's handle on the tagged objects of one media asset, and on their swap file.
///
///     TagBag bag;
///     if (bag.open(cookie, folder, iFile::eOpenBehaviour::openOrCreate, {}) == TagBag::readFailed)
///         return false;                   // No save would replace the file that couldn't be read.
///     bag.storeObject(Qv::makePtr<Cut>(frame));
///     return bag.close(/*save=*/true);
///
/// A save writes only the objects in memory: displaced objects, and stored ones of unregistered classes, are LOST. See
/// `TagMarkerTable`.
///
/// A closed bag holds no table: its operations do nothing, and give 0, null, false or an empty reference unless they
/// say otherwise. References into a table must not be used after the bag has let go of it.
///
/// Any threads may share a bag; what they do to the objects themselves is theirs to order. The bag lock can't be taken
/// twice, so an object's `pack`, `unpack`, `assign`, `displaceNotify` and `preDeleteNotify` must call only the
/// operations that don't lock.
class TagBag {
public:
    enum eOpenResult : unsigned {
        wasRead = 0,
        readFailed = 1,   ///< A new table is then empty. `TagMarkerTable` says which saves are refused.
        startedEmpty = 2  ///< An invalid cookie, `TagMarkerTable::kStartEmpty`, or a missing or empty swap file.
    };

    TagBag();

    /// Doesn't save.
    virtual ~TagBag();

    TagBag(TagBag const&) = delete;
    TagBag& operator=(TagBag const&) = delete;

    /// Always leaves a table in the bag. One of the same cookie is kept and re-read, from `folder`; any other, and any
    /// at all with `TagMarkerTable::kStartEmpty`, is closed without saving. An empty `extension` is that of edit files.
    eOpenResult open(Cookie const& cookie, WispenString<wchar_t> const& folder, iFile::eOpenBehaviour behaviour,
                     WispenString<wchar_t> const& extension);

    /// Returns the table to its stored state. Callers rely on the inverted result: TRUE for a failure or a closed bag.
    bool reOpen();

    /// False when the save fails: the bag then keeps its table and all the objects. True for a closed bag. A save
    /// under the invalid cookie always fails, as no open reads such a file back.
    bool close(bool save);

    /// Saves to `path`, or to the swap file when that is empty. When it gives false the file is as it was.
    [[nodiscard]] bool flush(WispenString<wchar_t> path);

    /// Later saves go to the new cookie's file. Always true.
    bool setID(Cookie const& cookie);

    /// The invalid cookie for a closed bag.
    Cookie getID() const;

    unsigned getNumObjects() const;

    /// In the order of entry. Null when out of range.
    Qv::Ptr<TagMarker> operator[](unsigned index);

    /// An empty reference for a stamp that is unknown or not valid.
    TagBase openObject(IdStamp const& identity);

    /// True also when the bag has an object of that identity, and keeps that one instead.
    bool storeObject(Qv::Ptr<Taggable> object);

    /// Takes an object out of its table, which for a reference need not be this bag's. Null, and nothing changes, when
    /// the object isn't in memory.
    Qv::Ptr<Taggable> extractObject(TagBase& reference);
    Qv::Ptr<Taggable> extractObject(IdStamp const& identity);

    /// Destroys the object's children and then the object, which may call the bag meanwhile. It must not overlap with
    /// `open`, `reOpen` or `close`, nor with another thread's destroying or extracting the same object.
    bool destroyObject(IdStamp const& identity);

    // For callers that hold `bagLock()`, to make several steps one.

    RWLock& bagLock() const noexcept { return lock_; }

    // As a writer.
    eOpenResult intl_open(Cookie const& cookie, WispenString<wchar_t> const& folder, iFile::eOpenBehaviour behaviour,
                          WispenString<wchar_t> const& extension);
    bool intl_close(bool save);
    void intl_setID(Cookie const& cookie);
    TagBase internObject(Qv::Ptr<Taggable> object);
    Qv::Ptr<Taggable> intl_extractObject(TagBase& reference);

    // As a reader, at least.
    [[nodiscard]] bool intl_flush(WispenString<wchar_t> path);
    Cookie intl_getID() const;
    unsigned intl_getNumObjects() const;
    Qv::Ptr<TagMarker> intl_operatorindex(unsigned index);
    TagBase intl_openObject(IdStamp const& identity);

private:
    mutable RWLock lock_;
    Qv::Ptr<TagMarkerTable> table_;
};
