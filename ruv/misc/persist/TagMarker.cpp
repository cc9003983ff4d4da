#include "ruv/misc/persist/TagMarker.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/persist/TagMarkerTable.h"
#include "ruv/misc/persist/detail/ScopedTagLock.h"
#include "ruv/misc/persist/detail/SwapSession.h"
#include "ruv/misc/tasks/Lock.h"

using Qv::detail::ScopedTagLock;
using Qv::detail::SwapSession;

namespace {

/// Guards the object, type id and location of every marker, for just as long as it takes to copy them. So looking at
/// a marker never waits for the holder of its marker lock, and yet no marker needs a lock of its own.
CriticalSection& fieldLock()
{
    static NoDestructor<CriticalSection> lock("TagMarker fields");
    return *lock;
}

}  // namespace

TagMarker::TagMarker(TagMarkerTable& table, IdStamp const& identity) : identity_(identity), table_(&table) {}

TagMarker::TagMarker(TagMarkerTable& table, Qv::Ptr<Taggable> const& object)
    : TagMarker(table, object ? object->gid() : IdStamp::null())
{
    instance(object);
}

void TagMarker::init()
{
    table_ = nullptr;
    purge();
}

void TagMarker::purge()
{
    setLocation({});
    lock_ = nullptr;
}

Qv::Ptr<Taggable> TagMarker::instance() const
{
    ScopedLock const held(fieldLock());
    return object_;
}

void TagMarker::instance(Qv::Ptr<Taggable> const& object)
{
    Qv::Ptr<Taggable> exchanged = object;  // Outlives the lock: the old object's destructor may do anything.
    WispenString<char> const typeId = object ? object->tagTypeId() : WispenString<char>();
    ScopedLock const held(fieldLock());
    object_.swap(exchanged);
    typeId_ = typeId;
}

WispenString<char> TagMarker::tagTypeId() const
{
    ScopedLock const held(fieldLock());
    return typeId_;
}

TagMarker::Location TagMarker::location() const
{
    ScopedLock const held(fieldLock());
    return location_;
}

void TagMarker::setLocation(Location location)
{
    ScopedLock const held(fieldLock());
    location_ = location;
}

bool TagMarker::isPersistant() const
{
    Qv::Ptr<Taggable> const object = instance();
    return !object || !object->isTransient();
}

bool TagMarker::lock()
{
    Qv::Lock* const markerLock = borrowLock();
    return markerLock && markerLock->lock();
}

/// Counts the caller among the users of the marker lock, who must then wait for it without the table's lock.
Qv::Lock* TagMarker::borrowLock()
{
    ScopedTagLock const tableHeld(table_);
    if (!tableHeld)
        return nullptr;
    if (!lock_)
        lock_ = table_->allocLock();
    ++lock_->useCount;
    return lock_;
}

bool TagMarker::unlock()
{
    ScopedTagLock const tableHeld(table_);
    if (!tableHeld || !lock_)
        return false;
    bool const left = lock_->unlock();
    if (--lock_->useCount == 0)
        table_->lockPool_.push(std::exchange(lock_, nullptr));
    return left;
}

bool TagMarker::flush()
{
    SwapSession* const session = SwapSession::runningOn(table_);
    Qv::Ptr<Taggable> const object = instance();
    if (session && object && !object->isTransient())
        session->write(*this, object);
    return false;
}

Qv::Ptr<Taggable> TagMarker::demand()
{
    GrowString errorText;
    if (Qv::Ptr<Taggable> object = load(errorText))
        return object;
    dazu_printf("%s Object demand failure.\n", errorText.c_str());
    return nullptr;
}

Qv::Ptr<Taggable> TagMarker::load(GrowString& errorText)
{
    ScopedTagLock const held(this);
    SwapSession* const session = SwapSession::runningOn(table_);
    if (held && session && !instance() && length() != 0)
        instance(session->readBack(*this, errorText));
    return instance();
}

void TagMarker::drop()
{
    Qv::Ptr<Taggable> const object = instance();  // So that its destructor runs without the marker lock.
    if (!object)
        return;
    if (ScopedTagLock const held(this); held)
        instance(nullptr);
}

bool TagMarker::displace()
{
    Qv::Ptr<Taggable> object;  // As in `drop`.
    ScopedTagLock const held(this);
    if (!held)
        return false;
    object = instance();
    if (object) {
        object->displaceNotify();
        flush();
        drop();
    }
    return true;
}

void TagMarker::destroy()
{
    Qv::Ptr<TagMarker> const self(this);  // The table may hold the last other reference.
    if (table_)
        table_->destroyMarker(self);
}

StreamObjectInfo TagMarker::objectInfo(bool demandFirst)
{
    StreamObjectInfo info;
    if (Qv::Ptr<Taggable> const object = demandFirst ? demand() : instance()) {
        GrowString printed;
        object->printOn(printed);
        info.className = object->tagTypeId();
        info.name = object->className() + ',' + printed.c_str();
        info.majorRevision = object->layerRevision().major;
        info.minorRevision = object->layerRevision().minor;
    }
    return info;
}
