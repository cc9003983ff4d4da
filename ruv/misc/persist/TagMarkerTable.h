#pragma once

#include "ruv/misc/core/Fifo.h"
#include "ruv/misc/persist/Cookie.h"
#include "ruv/misc/persist/TagBase.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/os/iCriticalSection.h"

#include <map>
#include <vector>

/// The tagged objects of one media asset, in the order in which they were entered, and the swap file that stores them.
/// Applications use it through a `TagBag`.
///
/// The file is named folder + cookie text + extension, and holds one object after another with no header or index. It
/// is read whole and written whole, and a save leaves either the whole old file or the whole new one.
///
/// A save writes only what is in memory. So two kinds of stored object are LOST at the next one: those that have been
/// displaced or dropped, and those that were skipped on reading because their class isn't registered.
///
/// A table that has failed to read its file doesn't know what a save would destroy. So saves to that file fail, until
/// `reOpen` has read it or it has been removed; saves to other files work. To replace it, open with `kStartEmpty`.
///
/// Any thread may enter, find and remove markers, even during a save, which works on the list as it was when it began.
/// The operations on the swap file take turns, and fail when called from inside one another. The cookie, folder,
/// extension and debug mode are set only while no other thread uses the table.
class TagMarkerTable : public virtual iObject {
public:
    /// The behaviour with which `openSwap` ignores the swap file. Every other one reads it.
    static constexpr auto kStartEmpty = iFile::eOpenBehaviour::createNew;

    /// An empty table. `folder` ends with a separator. An empty `extension` means that of edit files, from
    /// `getEditFilenameExt`: the first such table in a process works out `QvPaths`, which loads the settings and the
    /// preferences and makes the application's folders.
    TagMarkerTable(WispenString<wchar_t> folder, Cookie cookie, WispenString<wchar_t> extension);

    /// Calls `preDeleteNotify` on the objects in memory. Saves nothing.
    ~TagMarkerTable() override;

    TagMarkerTable(TagMarkerTable const&) = delete;
    TagMarkerTable& operator=(TagMarkerTable const&) = delete;

    /// Gives the table a new lock, opens it if it was closed, and ends debug mode. Only while it isn't in use.
    void init();

    // The swap file's name. Changing it moves no file.

    Cookie const& pId() const noexcept { return cookie_; }

    /// Always true.
    bool pId(Cookie cookie);

    WispenString<wchar_t> const& folder() const noexcept { return folder_; }
    void folder(WispenString<wchar_t> const& folder) { folder_ = folder; }

    /// Gets its dot if it has none. Here the empty text means no extension.
    WispenString<wchar_t> const& extension() const noexcept { return extension_; }
    void extension(WispenString<wchar_t> const& text);

    /// The same, but the empty text means the extension of edit files.
    void extensionOrDefault(WispenString<wchar_t> const& text);

    // The swap file

    /// Puts a new table in `table`, and gives true when that holds what its swap file did. An object that isn't a
    /// `Taggable` ends the file.
    ///
    /// Otherwise the table is empty. `failed` is then clear if there was nothing to read: an invalid cookie,
    /// `kStartEmpty`, or a missing or empty file. It is set, and the cause logged, when the file is damaged or can't
    /// be read. Such a table refuses to replace that file. An empty `extension` does on first use what it does for the
    /// constructor.
    static bool openSwap(Qv::Ptr<TagMarkerTable>& table, WispenString<wchar_t> const& folder, Cookie cookie,
                         bool& failed, iFile::eOpenBehaviour behaviour, WispenString<wchar_t> const& extension);

    /// Returns the table to its stored state. Objects in memory stay the same objects, and are `assign`ed to; markers
    /// without one get the object read; the markers of objects that the file doesn't hold are removed.
    ///
    /// False, and nothing changes, when the file is missing, empty or can't be opened. False too when it is damaged:
    /// then the objects before the damage have been re-read, and no marker is removed. After a failure a save may
    /// replace the file only if it is the swap file that the table last read or saved.
    [[nodiscard]] bool reOpen();

    /// Saves the objects that are in memory and not transient to `path`, or to the swap file when that is empty. False
    /// when a file operation or an object's `pack` fails: the file is then as it was. A `Qv::Exception::Base` from an
    /// object is such a failure; other exceptions pass through, with the same promise.
    [[nodiscard]] bool flush(WispenString<wchar_t> path);

    /// With `save`, a `flush` in which `displaceNotify` precedes each write, and after which the objects are dropped.
    /// When that fails, they all stay, the table stays open and the result is false.
    ///
    /// On a closed table it does nothing, and is true. `flush` and `reOpen` still work there, but dropped objects are
    /// LOST in a `flush` unless `reOpen` comes first.
    [[nodiscard]] bool closeSwap(bool save);

    /// Null unless the calling thread is inside one of the four operations above.
    StreamFile* swapFile();

    /// Closes `swapFile()`, if there is one, without writing. The operation that opened it fails.
    void purge();

    // The markers

    /// Gives the marker back even when the table has one of that identity, and so doesn't enter it.
    Qv::Ptr<TagMarker> intern(Qv::Ptr<TagMarker> const& marker);
    Qv::Ptr<TagMarker> intern(Qv::Ptr<Taggable> const& object);

    /// An empty reference for an unknown identity.
    TagBase find(IdStamp const& identity) const;

    unsigned size() const;

    /// Null when out of range.
    Qv::Ptr<TagMarker> operator[](unsigned index) const;

    /// Removes the marker and gives its object. Null, and nothing changes, when the object isn't in memory or the
    /// marker isn't this table's.
    Qv::Ptr<Taggable> extract(Qv::Ptr<TagMarker> const& marker);

    /// Removes the marker of that identity, if there is one, in linear time. The object isn't notified. A marker that
    /// isn't this table's removes nothing, not even the table's own marker of its identity.
    void destroyMarker(IdStamp const& identity);
    void destroyMarker(Qv::Ptr<TagMarker> const& marker);

    /// Rebuilds the index of identities, and gives the number of markers.
    unsigned buildIdMap();

    /// `displace` and `demand` for every marker. They count the calls that succeed.
    unsigned displaceAll();
    unsigned loadAll();

    /// Whether any object in memory says that it is modified.
    bool modified() const;

    // Locks

    /// The table's lock, which guards the markers' list and locks. Never wait for a marker while you hold it. False
    /// when the thread manager made none; such a table is for one thread, and its markers never drop their objects.
    bool lock() const;
    bool unlock() const;

    /// A free marker lock, which is now the caller's. Call it with the table's lock held.
    [[nodiscard]] Qv::Lock* allocLock();

    /// One lock for the whole process, for code that works on several tables. The library never takes it.
    static CriticalSection* getTablesLock();

    // Diagnostics

    /// Reports saves and closes in the debug window.
    void debugMode(bool on) noexcept { debug_ = on; }

    /// A table has no text form.
    void printOn(GrowString&) const {}
    WispenString<char> asString() const { return {}; }

private:
    friend class TagMarker;
    friend class Qv::detail::SwapSession;

    using Markers = std::vector<Qv::Ptr<TagMarker>>;

    enum class eReadResult : std::uint8_t { read, nothingStored, failed };
    enum class eSavePurpose : std::uint8_t { flushing, closing };

    WispenString<wchar_t> swapFileName() const;
    bool remove(TagMarker const& marker);
    Markers copyOfMarkers() const;
    eReadResult readSwapFile();
    void restore(Qv::Ptr<Taggable> const& stored);
    void destroyMarkersMissingFromFile();
    void protectUnreadSwapFile();
    bool holdsUnreadData(WispenString<wchar_t> const& path) const;
    void noteReadOrSaved(WispenString<wchar_t> const& path);
    bool writeFile(Markers const& markers, WispenString<wchar_t> const& path, eSavePurpose purpose);
    void reportClosing() const;

    Qv::Ptr<iCriticalSection> lock_;
    Markers markers_;
    std::map<IdStamp, Qv::Ptr<TagMarker>> markersById_;
    Fifo lockPool_;

    CriticalSection swapLock_{"TagMarkerTable swap file"};  // Taken before any marker lock. Guards the next four.
    Qv::detail::SwapSession* session_ = nullptr;
    bool closed_ = false;
    WispenString<wchar_t> knownFile_;   // The swap file that was last read whole or saved.
    WispenString<wchar_t> unreadFile_;  // One that couldn't be read: no save may replace it.

    Cookie cookie_;
    WispenString<wchar_t> folder_;
    WispenString<wchar_t> extension_;
    bool debug_ = false;
};
