/*
 * Guards a counted pointer to a tag table with a reader-writer lock. The public methods take the
 * lock and hand over to their intl_ counterparts or internObject, which assume it is held and call
 * only one another, as the lock can't be taken twice. Whatever replaces the table or changes its
 * entries or cookie goes in as a writer; lookups and saves go in as readers. A null table_ means a
 * closed bag, so each operation tests it before use.
 */
#include "ruv/misc/persist/TagBag.h"

namespace {

constexpr unsigned kMaxReaders = 100;
// One at a time, since a writer may replace table_ itself.
constexpr unsigned kMaxWriters = 1;

}  // namespace

TagBag::TagBag() : lock_(RWLock::ePrioritisation::writers, kMaxReaders, kMaxWriters) {}

TagBag::~TagBag()
{
    close(/*save=*/false);
}

TagBag::eOpenResult TagBag::open(Cookie const& cookie, WispenString<wchar_t> const& folder,
                                 iFile::eOpenBehaviour behaviour, WispenString<wchar_t> const& extension)
{
    ScopedWriter const writing(lock_);
    return intl_open(cookie, folder, behaviour, extension);
}

TagBag::eOpenResult TagBag::intl_open(Cookie const& cookie, WispenString<wchar_t> const& folder,
                                      iFile::eOpenBehaviour behaviour, WispenString<wchar_t> const& extension)
{
    // The same cookie keeps the table object and only re-reads it. Folder and extension are set
    // first, because reOpen() has to find the file by them.
    if (table_ && behaviour != TagMarkerTable::kStartEmpty && table_->pId() == cookie) {
        table_->folder(folder);
        table_->extensionOrDefault(extension);
        return table_->reOpen() ? wasRead : readFailed;
    }

    intl_close(/*save=*/false);
    bool failed = false;
    if (TagMarkerTable::openSwap(table_, folder, cookie, failed, behaviour, extension))
        return wasRead;
    // openSwap gives false both for a file it couldn't read and for having nothing to read; only
    // the flag tells them apart.
    return failed ? readFailed : startedEmpty;
}

bool TagBag::reOpen()
{
    ScopedWriter const writing(lock_);
    return !table_ || !table_->reOpen();
}

bool TagBag::close(bool save)
{
    ScopedWriter const writing(lock_);
    return intl_close(save);
}

bool TagBag::intl_close(bool save)
{
    // No open reads a file back under the invalid cookie, so a save there would be lost.
    if (table_ && save && !table_->pId().valid())
        return false;
    if (table_ && !table_->closeSwap(save))
        return false;
    // Gives up the bag's own reference only, and not before closeSwap has succeeded. A closed bag
    // comes here too and so reports true.
    table_.decRef();
    return true;
}

bool TagBag::flush(WispenString<wchar_t> path)
{
    ScopedReader const reading(lock_);
    return intl_flush(std::move(path));
}

bool TagBag::intl_flush(WispenString<wchar_t> path)
{
    return table_ && table_->flush(std::move(path));
}

bool TagBag::setID(Cookie const& cookie)
{
    ScopedWriter const writing(lock_);
    intl_setID(cookie);
    return true;
}

// Writes nothing. A later open with the new cookie then finds it equal to the table's and re-reads
// this table instead of replacing it.
void TagBag::intl_setID(Cookie const& cookie)
{
    if (table_)
        table_->pId(cookie);
}

Cookie TagBag::getID() const
{
    ScopedReader const reading(lock_);
    return intl_getID();
}

Cookie TagBag::intl_getID() const
{
    return table_ ? table_->pId() : Cookie();
}

unsigned TagBag::getNumObjects() const
{
    ScopedReader const reading(lock_);
    return intl_getNumObjects();
}

unsigned TagBag::intl_getNumObjects() const
{
    return table_ ? table_->size() : 0;
}

Qv::Ptr<TagMarker> TagBag::operator[](unsigned index)
{
    ScopedReader const reading(lock_);
    return intl_operatorindex(index);
}

Qv::Ptr<TagMarker> TagBag::intl_operatorindex(unsigned index)
{
    return table_ ? (*table_)[index] : nullptr;
}

TagBase TagBag::openObject(IdStamp const& identity)
{
    ScopedReader const reading(lock_);
    return intl_openObject(identity);
}

TagBase TagBag::intl_openObject(IdStamp const& identity)
{
    return table_ && identity.valid() ? table_->find(identity) : TagBase();
}

bool TagBag::storeObject(Qv::Ptr<Taggable> object)
{
    // One writer lock spans the lookup and the entry; otherwise two threads could both miss the
    // same identity and both enter it.
    ScopedWriter const writing(lock_);
    return static_cast<bool>(internObject(object));
}

TagBase TagBag::internObject(Qv::Ptr<Taggable> object)
{
    if (!table_ || !object)
        return {};
    // Storing a second object under a known identity adds nothing: the caller gets the reference
    // to the first.
    TagBase const known = table_->find(object->gid());
    return known ? known : TagBase(table_->intern(object));
}

Qv::Ptr<Taggable> TagBag::extractObject(TagBase& reference)
{
    ScopedWriter const writing(lock_);
    return intl_extractObject(reference);
}

Qv::Ptr<Taggable> TagBag::extractObject(IdStamp const& identity)
{
    ScopedWriter const writing(lock_);
    // The unlocked lookup, because the writer lock is already held.
    TagBase reference = intl_openObject(identity);
    return intl_extractObject(reference);
}

Qv::Ptr<Taggable> TagBag::intl_extractObject(TagBase& reference)
{
    // The marker's own table does the extracting, whichever that is. A marker that belongs to no
    // table gives null.
    TagMarkerTable* const owner = table_ && reference ? reference.marker()->table() : nullptr;
    return owner ? owner->extract(reference.marker()) : nullptr;
}

bool TagBag::destroyObject(IdStamp const& identity)
{
    // Copies taken under the lock outlive it, so the notifications below run unlocked and may call
    // the bag.
    Qv::Ptr<TagMarkerTable> table;
    TagBase reference;
    {
        ScopedReader const reading(lock_);
        table = table_;
        reference = intl_openObject(identity);
    }
    if (!reference)
        return false;
    // A reference that isn't empty came from a table, so table can't be null here. The children go
    // first, while the object can still be asked for them.
    reference.destroyChildren(*table);
    return reference.destroy();
}
