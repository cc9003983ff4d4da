/*
 * Keeps markers in the order of entry beside an index by identity, and moves their objects between
 * memory and one swap file. `openSwap` and `reOpen` read through a `SwapSession`, which hands
 * stored objects to a callback that enters or restores them. `flush` and `closeSwap` pass a copy
 * of the list to `writeFile`, where each marker writes its own object into the running session,
 * and a commit ends the save. Locks are taken in the order swap lock, marker lock, table lock.
 * `knownFile_` and `unreadFile_` carry the outcome of earlier reads and saves to the next save,
 * which may refuse its path because of them.
 */
#include "ruv/misc/persist/TagMarkerTable.h"

#include "ruv/misc/core/DebugText.h"
#include "ruv/misc/core/Exception.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/QvPaths.h"
#include "ruv/misc/persist/detail/ScopedTagLock.h"
#include "ruv/misc/persist/detail/SwapSession.h"
#include "ruv/misc/tasks/Lock.h"
#include "ruv/platform/base/NumberText.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/ThreadEnding.h"
#include "ruv/platform/os/iFileManager.h"
#include "ruv/platform/os/iThreadManager.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>

using Qv::detail::ScopedTagLock;
using Qv::detail::SwapSession;

namespace {

constinit std::atomic<unsigned> markerLocksMade = 0;

// Holds the marker lock from the notification to the end of the write, so that no other thread can
// displace or drop the object in between. The result of `flush` is always false and says nothing:
// a failed write shows in the session's `spoilt`.
void writeObjectOf(TagMarker& marker, bool notify)
{
    Qv::Ptr<Taggable> object;  // So that, if it is dropped meanwhile, its destructor runs without the marker lock.
    ScopedTagLock const held(&marker);
    object = marker.instance();
    if (object && notify)
        object->displaceNotify();
    marker.flush();
}

}  // namespace

TagMarkerTable::TagMarkerTable(WispenString<wchar_t> folder, Cookie cookie, WispenString<wchar_t> extension)
    : cookie_(cookie), folder_(std::move(folder))
{
    init();
    extensionOrDefault(extension);
}

TagMarkerTable::~TagMarkerTable()
{
    // Goes through a copy, as a notified object may change the list. All are notified before any
    // marker is cut off from the table.
    for (auto const& marker : copyOfMarkers()) {
        if (Qv::Ptr<Taggable> const object = marker->instance())
            object->preDeleteNotify();
    }

    // The objects' destructors may still use references to their neighbours, which must not lead back here.
    for (auto const& marker : markers_) {
        // `intern` takes markers made for another table too, and those must keep their own.
        if (marker->table_ == this)
            marker->table_ = nullptr;
    }

    // Markers that left the table earlier still do. They find it empty and without a lock, but whole.
    lock_.decRef();
    markersById_.clear();
    // The list still held its markers while the index was cleared. The swap empties `markers_`
    // before the temporary lets go of them, so an object's destructor never meets a half-destroyed
    // list.
    Markers().swap(markers_);
}

void TagMarkerTable::init()
{
    // May be null, which isn't an error here: `lock` then gives false. Markers, index and the
    // notes on files read or saved stay as they are.
    lock_ = OS().threads().createCriticalSection();
    debug_ = false;
    closed_ = false;
    lockPool_.ownsElements(true);
}

bool TagMarkerTable::pId(Cookie cookie)
{
    cookie_ = cookie;
    return true;
}

void TagMarkerTable::extension(WispenString<wchar_t> const& text)
{
    // So "dat" becomes ".dat", while ".dat" and the empty text stay as they are.
    extension_ = text.empty() || text.view().starts_with(L'.') ? text : L"." + text;
}

void TagMarkerTable::extensionOrDefault(WispenString<wchar_t> const& text)
{
    extension(text.empty() ? getEditFilenameExt(/*bare=*/false) : text);
}

WispenString<wchar_t> TagMarkerTable::swapFileName() const
{
    // Worked out afresh at each call. After a change of cookie, folder or extension the path no
    // longer equals `knownFile_`, and a file found under the new name counts as unread.
    return folder_ + cookie_.asWString() + extension_;
}

bool TagMarkerTable::openSwap(Qv::Ptr<TagMarkerTable>& table, WispenString<wchar_t> const& folder, Cookie cookie,
                              bool& failed, iFile::eOpenBehaviour behaviour, WispenString<wchar_t> const& extension)
{
    failed = false;
    table = Qv::makePtr<TagMarkerTable>(folder, cookie, extension);
    // Leaves before any file is marked as unread, which is why a table opened with `kStartEmpty`
    // may replace the old file.
    if (!cookie.valid() || behaviour == kStartEmpty)
        return false;

    eReadResult const result = table->readSwapFile();
    failed = result == eReadResult::failed;
    // Throws away the objects read before the damage. The extension passed on has already been
    // worked out.
    if (failed)
        table = Qv::makePtr<TagMarkerTable>(table->folder_, cookie, table->extension_);
    // Comes after the exchange, since the mark must be on the table that the caller gets. It is
    // needed for `nothingStored` too, in case the folder is merely out of reach.
    if (result != eReadResult::read)
        table->protectUnreadSwapFile();
    return result == eReadResult::read;
}

TagMarkerTable::eReadResult TagMarkerTable::readSwapFile()
{
    // False, which ends the reading, only for an object that isn't tagged. Of two stored objects
    // with one identity the first stays, as `intern` doesn't enter the second.
    auto const enterIfTagged = [this](Qv::Ptr<Streamable> const& stored) {
        auto const object = Qv::dynamicCast<Taggable>(stored);
        return object && intern(object);
    };

    WispenString<wchar_t> const path = swapFileName();
    try {
        SwapSession session(*this);
        if (session.open(path, StreamFile::kRead)) {
            GrowString const errorText = session.readAll("TagMarkerTable::openSwap", enterIfTagged);
            if (errorText.empty()) {
                noteReadOrSaved(path);
                return eReadResult::read;
            }
            LogBoth("TagMarkerTable::openSwap stream error:%s\n", errorText.c_str());
            return eReadResult::failed;
        }
        if (OS().files().getFileSize(path) == 0)
            return eReadResult::nothingStored;
    } catch (...) {
        // An exception that ends the thread must go on its way. Any other counts as a failed read.
        Qv::rethrowIfThreadIsEnding();
    }
    LogBoth("TagMarkerTable::openSwap failed to open file:%s\n", toUTF8(path).c_str());
    return eReadResult::failed;
}

bool TagMarkerTable::reOpen()
{
    SwapSession session(*this);
    WispenString<wchar_t> const path = swapFileName();
    protectUnreadSwapFile();  // Beforehand, as an exception may end the reading.
    if (!session.open(path, StreamFile::kRead))
        return false;

    Markers const known = copyOfMarkers();  // Also keeps the objects' destructors from running under the lock.
    // `restore` clears the mark of each marker whose object turns up. With 1, 2 and 3 in the table
    // and 2, 3 and 4 in the file, 1 stays marked and is removed, and 4 is entered. Marks left by a
    // failed reading do no harm, as the next one sets them all again.
    for (auto const& marker : known)
        marker->missingFromFile_ = true;

    auto const restoreIfTagged = [this](Qv::Ptr<Streamable> const& stored) {
        if (auto const object = Qv::dynamicCast<Taggable>(stored))
            restore(object);
        // Unlike in `openSwap`, an object that isn't tagged is passed over and the reading goes
        // on.
        return true;
    };
    if (!session.readAll("TagMarkerTable::reOpen()", restoreIfTagged).empty())
        return false;

    destroyMarkersMissingFromFile();
    noteReadOrSaved(path);
    return true;
}

void TagMarkerTable::protectUnreadSwapFile()
{
    // In a folder that is out of reach, as on a drive that isn't mounted, a file only looks missing.
    WispenString<wchar_t> const path = swapFileName();
    // A file that this table has read whole or saved holds nothing unknown to it. The "." after
    // the folder asks whether the folder itself can be reached.
    if (path != knownFile_ && (OS().files().getFileSize(path) != 0 || !OS().files().fileExists(folder_ + L".")))
        unreadFile_ = path;
}

/// Knows the unread file under any of its names.
bool TagMarkerTable::holdsUnreadData(WispenString<wchar_t> const& path) const
{
    // Size 0 means that the unread file has been removed or emptied, so a save destroys nothing.
    if (unreadFile_.empty() || path == knownFile_ || OS().files().getFileSize(path) == 0)
        return false;
    return OS().files().getRealPath(path) == OS().files().getRealPath(unreadFile_);
}

void TagMarkerTable::noteReadOrSaved(WispenString<wchar_t> const& path)
{
    // Call it only after a whole read or a committed save, as it lifts the protection from that
    // path. An unread file of another name stays protected.
    knownFile_ = path;
    if (unreadFile_ == path)
        unreadFile_ = {};
}

/// In one pass over the list, however many they are.
void TagMarkerTable::destroyMarkersMissingFromFile()
{
    ScopedTagLock const held(this);
    for (auto const& marker : markers_) {
        if (marker->missingFromFile_)
            markersById_.erase(marker->gid());
    }
    std::erase_if(markers_, [](auto const& marker) { return marker->missingFromFile_; });
}

void TagMarkerTable::restore(Qv::Ptr<Taggable> const& stored)
{
    Qv::Ptr<TagMarker> const marker = find(stored->gid()).marker();
    if (!marker) {
        intern(stored);
        return;
    }

    marker->missingFromFile_ = false;
    // `find` has let go of the table's lock by now, so waiting here is allowed. The marker lock
    // keeps the object from being displaced between the look at it and the assignment.
    ScopedTagLock const held(marker.get());
    Qv::Ptr<Taggable> const live = marker->instance();
    if (!live)
        marker->instance(stored);
    else if (!stored->isSameInstance(*live))
        live->assign(stored.get());
}

bool TagMarkerTable::flush(WispenString<wchar_t> path)
{
    ScopedLock const turn(swapLock_);  // Before the list is copied, or an older list could be saved last.
    return writeFile(copyOfMarkers(), path.empty() ? swapFileName() : path, eSavePurpose::flushing);
}

bool TagMarkerTable::closeSwap(bool save)
{
    ScopedLock const turn(swapLock_);
    // Asked under the swap lock, so a second caller waits for a running close and then finds it
    // done.
    if (closed_)
        return true;
    if (debug_)
        reportClosing();

    if (save) {
        Markers const markers = copyOfMarkers();
        if (!writeFile(markers, swapFileName(), eSavePurpose::closing))
            return false;
        // Only after the commit, and from the list that was written: a marker entered during the
        // save keeps its object. Transient objects are dropped too, though they weren't written.
        for (auto const& marker : markers)
            marker->drop();
    }
    closed_ = true;
    return true;
}

bool TagMarkerTable::writeFile(Markers const& markers, WispenString<wchar_t> const& path, eSavePurpose purpose)
{
    SwapSession session(*this);
    // The test for unread data comes first, so that a protected file isn't even opened for
    // writing.
    if (holdsUnreadData(path) || !session.open(path, StreamFile::kWrite)) {
        if (debug_)
            dazu_printf("Failed to open swap file %s in TagMarkerTable::flush()", toUTF8(path).c_str());
        return false;
    }

    try {
        for (auto const& marker : markers) {
            writeObjectOf(*marker, /*notify=*/purpose == eSavePurpose::closing);
            if (session.spoilt())
                return false;
        }
    } catch (Qv::Exception::Base const&) {
        return false;
    }

    if (debug_ && purpose == eSavePurpose::flushing)
        dazu_printf("Flushing %s\n", toUTF8(path).c_str());
    bool const isSwapFile = path == swapFileName();  // Nothing may throw after the commit.
    if (!session.commit())
        return false;
    // A save to another path tells nothing about the swap file, so it leaves the notes alone.
    if (isSwapFile)
        noteReadOrSaved(path);
    return true;
}

void TagMarkerTable::reportClosing() const
{
    WispenString<char> const line =
        "Closing Swap " + toUTF8(folder_) + ' ' + cookie_.asString(/*showSubType=*/false) + toUTF8(extension_) + '\n';
    // Passed as an argument and not as the format, since a folder's name may contain a percent
    // sign.
    dazu_printf("%s", line.c_str());
    std::fputs(line.c_str(), stdout);
}

StreamFile* TagMarkerTable::swapFile()
{
    SwapSession* const session = SwapSession::runningOn(this);
    return session ? &session->file() : nullptr;
}

void TagMarkerTable::purge()
{
    if (SwapSession* const session = SwapSession::runningOn(this))
        session->abandon();
}

Qv::Ptr<TagMarker> TagMarkerTable::intern(Qv::Ptr<TagMarker> const& marker)
{
    if (!marker)
        return nullptr;

    ScopedTagLock const held(this);
    // An existing entry stays as it is, and the list then gets nothing either, which keeps the two
    // in step. Markers of null objects share the null identity, so at most one of them gets in.
    auto const [entry, isNew] = markersById_.try_emplace(marker->gid(), marker);
    try {
        if (isNew)
            markers_.push_back(marker);
    } catch (...) {
        markersById_.erase(entry);  // Or it would be found, and yet never saved.
        throw;
    }
    return marker;
}

Qv::Ptr<TagMarker> TagMarkerTable::intern(Qv::Ptr<Taggable> const& object)
{
    // Makes a new marker at each call. If the identity is already taken, the caller gets a marker
    // that `find` won't give and no save will write.
    return intern(Qv::makePtr<TagMarker>(*this, object));
}

TagBase TagMarkerTable::find(IdStamp const& identity) const
{
    ScopedTagLock const held(this);
    auto const entry = markersById_.find(identity);
    return entry == markersById_.end() ? TagBase() : TagBase(entry->second);
}

unsigned TagMarkerTable::size() const
{
    ScopedTagLock const held(this);
    return static_cast<unsigned>(markers_.size());
}

Qv::Ptr<TagMarker> TagMarkerTable::operator[](unsigned index) const
{
    ScopedTagLock const held(this);
    // Another thread may remove markers after a caller has asked for `size`, so a loop over
    // indices must expect null.
    return index < markers_.size() ? markers_[index] : nullptr;
}

TagMarkerTable::Markers TagMarkerTable::copyOfMarkers() const
{
    // The copy keeps the markers alive and lets callers work without the table's lock, so they may
    // wait for marker locks and call objects that come back to the table.
    ScopedTagLock const held(this);
    return markers_;
}

Qv::Ptr<Taggable> TagMarkerTable::extract(Qv::Ptr<TagMarker> const& marker)
{
    Qv::Ptr<Taggable> object = marker ? marker->instance() : nullptr;
    // When two threads extract the same marker, only the one whose `remove` succeeds gets the
    // object.
    return object && remove(*marker) ? object : nullptr;
}

void TagMarkerTable::destroyMarker(IdStamp const& identity)
{
    Qv::Ptr<TagMarker> removed;  // So that its object's destructor runs without the lock.
    ScopedTagLock const held(this);
    if (auto const entry = markersById_.extract(identity)) {
        removed = entry.mapped();
        std::erase(markers_, removed);
    }
}

void TagMarkerTable::destroyMarker(Qv::Ptr<TagMarker> const& marker)
{
    if (marker)
        remove(*marker);
}

/// A marker that has left the table, or was never entered, may share its identity with one that is in it.
bool TagMarkerTable::remove(TagMarker const& marker)
{
    Qv::Ptr<TagMarker> removed;  // So that its object's destructor runs without the lock.
    ScopedTagLock const held(this);
    auto const entry = markersById_.find(marker.gid());
    if (entry == markersById_.end() || entry->second.get() != &marker)
        return false;
    removed = std::move(entry->second);
    markersById_.erase(entry);
    std::erase(markers_, removed);
    return true;
}

unsigned TagMarkerTable::buildIdMap()
{
    ScopedTagLock const held(this);
    decltype(markersById_) rebuilt;
    for (auto const& marker : markers_)
        rebuilt[marker->gid()] = marker;
    markersById_.swap(rebuilt);
    // `size` takes the table's lock again, so that lock must let its holder in a second time.
    return size();
}

unsigned TagMarkerTable::displaceAll()
{
    unsigned displaced = 0;
    // `displace` succeeds when it gets the marker lock, object or not: of 5 markers with 2 objects
    // in memory, all 5 count.
    for (auto const& marker : copyOfMarkers())
        displaced += marker->displace() ? 1 : 0;
    return displaced;
}

unsigned TagMarkerTable::loadAll()
{
    unsigned loaded = 0;
    // Outside an operation on the swap file nothing can be read back, so those same 5 markers
    // would give 2.
    for (auto const& marker : copyOfMarkers())
        loaded += marker->demand() ? 1 : 0;
    return loaded;
}

bool TagMarkerTable::modified() const
{
    Markers const markers = copyOfMarkers();
    return std::any_of(markers.begin(), markers.end(), [](auto const& marker) {
        Qv::Ptr<Taggable> const object = marker->instance();
        return object && object->modified();
    });
}

bool TagMarkerTable::lock() const
{
    if (lock_)
        lock_->enter();
    return static_cast<bool>(lock_);
}

bool TagMarkerTable::unlock() const
{
    if (lock_)
        lock_->leave();
    return static_cast<bool>(lock_);
}

Qv::Lock* TagMarkerTable::allocLock()
{
    // `TagMarker::unlock` puts a lock back once its last user has left. A thread that locks 1000
    // markers one after another thus needs one lock, not 1000.
    if (FifoElement* const spare = lockPool_.pop())
        return static_cast<Qv::Lock*>(spare);

    // The counter is shared by all tables, so the first lock in the process is "TagTableLock0" and
    // the next, in whatever table, "TagTableLock1".
    WispenString<char> const name = "TagTableLock" + Qv::StringFromInteger(static_cast<int>(markerLocksMade++));
    // Owned here until `init` is done, so that an exception from it doesn't leak the lock.
    auto markerLock = std::make_unique<Qv::Lock>(name);
    markerLock->init();
    return markerLock.release();
}

CriticalSection* TagMarkerTable::getTablesLock()
{
    static NoDestructor<CriticalSection> tablesLock("Tag tables");
    return &*tablesLock;
}
