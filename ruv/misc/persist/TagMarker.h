#pragma once

#include "ruv/misc/persist/Taggable.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/ThreadAnnotations.h"

namespace Qv {
class Lock;
}

namespace Qv::detail {
class SwapSession;
}

/// A table's entry for one tagged object. It holds the object while that is in memory, and remembers where the object
/// was last written. Applications reach it through a `TagBase`.
///
/// A table's swap file is open only *inside* its `openSwap`, `reOpen`, `flush` and `closeSwap`, and only to the thread
/// that runs them. At any other time `displace` writes nothing and `demand` reads nothing. An object that isn't in
/// memory isn't carried into the new file either: it is LOST at the next save, unless `reOpen` has brought it back.
///
/// Any thread may call. A marker doesn't keep its table alive, and must not be used once that is gone.
class RUV_EXPORT RUV_CAPABILITY("lock") TagMarker : public virtual iObject {
public:
    /// Neither enters the marker in the table: see `TagMarkerTable::intern`. A null object has the null identity.
    TagMarker(TagMarkerTable& table, IdStamp const& identity);
    TagMarker(TagMarkerTable& table, Qv::Ptr<Taggable> const& object);

    TagMarker(TagMarker const&) = delete;
    TagMarker& operator=(TagMarker const&) = delete;

    /// `purge` forgets the last write and the marker lock, and `init` the table too. Only for a marker that isn't
    /// locked, and that no other thread is using.
    void init();
    void purge();

    IdStamp const& gid() const noexcept { return identity_; }

    /// Null after `init`.
    TagMarkerTable* table() const noexcept { return table_; }

    /// The object, if it is in memory.
    Qv::Ptr<Taggable> instance() const;
    void instance(Qv::Ptr<Taggable> const& object);

    /// The object's type id as it was when the marker took the object. Empty without an object in memory.
    WispenString<char> tagTypeId() const;

    /// Where the object was last written. Both are 0 before the first write, even for an object read from a file.
    unsigned offset() const { return location().offset; }
    unsigned length() const { return location().length; }

    /// False only for a transient object in memory.
    bool isPersistant() const;

    /// The marker lock, which its holder may take again. It is borrowed from the table for as long as a thread holds
    /// it or waits for it. False, and nothing is locked, when the table has no lock.
    bool lock() RUV_TRY_ACQUIRE(true);
    bool unlock() RUV_RELEASE();

    /// Writes the object at the swap file's position, if the table is being saved and the object isn't transient.
    /// Inside another object's `pack`, that makes it part of that object's data. Always false: a write that fails makes
    /// the save fail.
    bool flush();

    /// The object, read back if it isn't in memory. That leaves the swap file's position alone, so a `pack` or an
    /// `unpack` may call it. Null, with a line in the debug window, unless this very object could be read whole.
    Qv::Ptr<Taggable> demand();

    /// Lets go of the object without writing it.
    void drop();

    /// The object's `displaceNotify`, then `flush` and `drop`. The result is that of `lock`.
    bool displace();

    /// Takes the marker out of its table.
    void destroy();

    /// The type id, "class name,printed object", and the revision of the `Taggable` layer. Empty without an object.
    StreamObjectInfo objectInfo(bool demandFirst);

private:
    friend class TagMarkerTable;
    friend class Qv::detail::SwapSession;

    struct Location {
        unsigned offset = 0;
        unsigned length = 0;
    };

    Location location() const;
    void setLocation(Location location);
    Qv::Lock* borrowLock();
    Qv::Ptr<Taggable> load(GrowString& errorText);

    IdStamp const identity_;
    TagMarkerTable* table_;
    Qv::Ptr<Taggable> object_;
    Location location_;
    Qv::Lock* lock_ = nullptr;  // Guarded by the table's lock.
    WispenString<char> typeId_;
    bool missingFromFile_ = false;  // The table's, while it re-reads its file.
};
