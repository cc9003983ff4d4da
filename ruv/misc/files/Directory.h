#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <utility>

class Directory;

/// A file or folder of a `Directory`.
struct RUV_EXPORT DirectoryEntry {
    /// With the owner's folder. Empty without an owner.
    [[nodiscard]] WispenString<wchar_t> getFullName() const;

    bool isFolder = false;
    std::uint64_t time = 0;  ///< Of the last modification, as `iFile` counts time.
    std::uint64_t size = 0;  ///< 0 for a folder.
    WispenString<wchar_t> name;
    Directory* owner = nullptr;
};

/// The listing of one folder, read once and then used without touching the disk.
///
///     Directory const frames(L"/media/shot1/frame*.dpx", Directory::eLocking::off);
///     frames.enumerate([&](DirectoryEntry const& frame) { import(frame.getFullName()); });
///
/// Folders come first, and then files, each by name. Letter case is ignored, so names that differ only in it share one
/// entry. A pointer to an entry is valid until that entry is removed or the listing is assigned to.
///
/// With locking, any threads may use `find`, `addFile`, `removeFile`, `+=` and `-=` at once, and copy the listing.
/// Around anything else, hold the lock yourself if another thread may be changing it.
class RUV_EXPORT RUV_CAPABILITY("lock") Directory {
public:
    /// Any other value counts as `off`.
    enum class eLocking : std::int32_t { on = 0, off = 1 };

    /// Bits for the `flags` of `init`.
    enum eContents : unsigned { kFilesAndFolders = 0, kFiles = 1, kFolders = 16 };

    explicit Directory(eLocking locking);

    /// These two call `init`.
    Directory(WispenString<wchar_t> const& path, eLocking locking);
    Directory(WispenString<wchar_t> const& path, unsigned flags, bool skipEmptyFiles, eLocking locking);

    /// Locks if `other` does.
    Directory(Directory const& other);

    /// Takes the folder and the entries, but not the locking.
    Directory& operator=(Directory const& other);

    virtual ~Directory() = default;

    /// Adds what matches `path`, a folder followed by a pattern of `iFileManager::getDirectoryContents`, and makes that
    /// folder the listing's. Earlier entries stay as they are. A folder that can't be read adds nothing.
    ///
    /// The setting "ShowDirTimeDebug" logs how long it takes.
    void init(WispenString<wchar_t> const& path, unsigned flags, bool skipEmptyFiles);

    std::size_t getcount() const noexcept { return entries_.size(); }

    /// The file of that name, or null: never a folder. "report.*" finds one of the files that are called "report" but
    /// for their last extension. Takes logarithmic time.
    [[nodiscard]] DirectoryEntry* find(WispenString<wchar_t> const& name) const;

    /// Stores a copy of the entry, which may be a folder's, over any of the same name and kind. False only for null.
    bool addFile(DirectoryEntry const& entry);
    bool addFile(DirectoryEntry const* entry);

    /// Removes the file that has the entry's name, and tells whether there was one. Never removes a folder.
    bool removeFile(DirectoryEntry const* entry);

    // Union and difference, by name and kind. An entry that is already here keeps its values. Both lock this listing
    // and then `other`, so two threads must not combine the same two in opposite directions at once.

    Directory& operator+=(Directory const& other);
    Directory& operator-=(Directory const& other);

    void enumerate(std::function<void(DirectoryEntry const&)> const& visit) const;

    /// The listing's folder followed by the entry's name.
    [[nodiscard]] virtual WispenString<wchar_t> getfullname(DirectoryEntry const& entry) const;

    /// Recursive, and fit for `std::lock_guard`. Without locking they do nothing.
    void lock() const RUV_ACQUIRE();
    void unlock() const RUV_RELEASE();

private:
    friend class DirectoryIterator;

    /// Its texts are in lower case, so that no comparison has to fold them again.
    struct FileMapKey {
        FileMapKey(WispenString<wchar_t> const& entryName, bool folder);

        WispenString<wchar_t> name;
        WispenString<wchar_t> stem;
        bool isFolder;
    };

    struct pred_less_FileMapKey {
        bool operator()(FileMapKey const& a, FileMapKey const& b) const noexcept;
    };

    using FileMap = std::map<FileMapKey, DirectoryEntry, pred_less_FileMapKey>;

    /// Points into a key of `entries_`.
    using StemAndName = std::pair<std::wstring_view, std::wstring_view>;

    void addListed(WispenString<wchar_t> const& path, bool folders, bool skipEmpty);

    /// Gives the entry under `key`, which is a copy of `entry` unless there was one already.
    DirectoryEntry& insert(FileMapKey key, DirectoryEntry const& entry);
    void insertEntriesOf(Directory const& other);
    bool erase(FileMapKey const& key);
    void clear() noexcept;

    mutable FileMap entries_;  // A const listing hands out its entries for changing, as a pointer would.

    // Stems don't sort as names do: "a-b.txt" comes before "a.txt", but "a" before "a-b".
    std::map<StemAndName, DirectoryEntry*> filesByStem_;

    WispenString<wchar_t> folder_;
    eLocking const locking_;
    mutable CriticalSection lock_{"Directory lock"};
};

/// A copy of `a` with `b` added or taken away. The caller deletes it.
[[nodiscard]] RUV_EXPORT Directory* operator+(Directory const& a, Directory const& b);
[[nodiscard]] RUV_EXPORT Directory* operator-(Directory const& a, Directory const& b);
