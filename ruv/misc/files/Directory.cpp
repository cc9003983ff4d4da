#include "ruv/misc/files/Directory.h"

#include "ruv/misc/config/ConfigLookups.h"
#include "ruv/misc/diagnostics/Log.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/misc/tasks/SystemWatchdog.h"
#include "ruv/platform/base/Clock.h"
#include "ruv/platform/base/TextCase.h"
#include "ruv/platform/base/TextEncoding.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iFileManager.h"

#include <memory>
#include <mutex>

namespace {

using Path = WispenString<wchar_t>;

constexpr wchar_t kAnyExtension[] = L".*";

bool logsListingTimes()
{
    static bool const enabled = config_int("ShowDirTimeDebug", 0) != 0;
    return enabled;
}

}  // namespace

Path DirectoryEntry::getFullName() const
{
    return owner ? owner->getfullname(*this) : Path();
}

Directory::FileMapKey::FileMapKey(Path const& entryName, bool folder)
    : name(Qv::toLower(entryName)), stem(stripExtension(name)), isFolder(folder)
{
}

bool Directory::pred_less_FileMapKey::operator()(FileMapKey const& a, FileMapKey const& b) const noexcept
{
    return a.isFolder != b.isFolder ? a.isFolder : a.name < b.name;
}

Directory::Directory(eLocking locking) : locking_(locking) {}

Directory::Directory(Path const& path, eLocking locking) : Directory(path, kFilesAndFolders, false, locking) {}

Directory::Directory(Path const& path, unsigned flags, bool skipEmptyFiles, eLocking locking) : Directory(locking)
{
    init(path, flags, skipEmptyFiles);
}

Directory::Directory(Directory const& other) : Directory(other.locking_)
{
    *this = other;
}

Directory& Directory::operator=(Directory const& other)
{
    if (this == &other)
        return *this;
    std::lock_guard const otherHeld(other);
    folder_ = other.folder_;
    clear();
    insertEntriesOf(other);
    return *this;
}

void Directory::init(Path const& path, unsigned flags, bool skipEmptyFiles)
{
    bool const timed = logsListingTimes();
    folder_ = getPath(path);

    SystemWatchdog::LifeSupport const lifeSupport;
    double const start = timed ? msecsNow() : 0;
    if (timed)
        Log("start dir init '%s'\n", toUTF8(path).c_str());

    if (flags == kFilesAndFolders || (flags & kFiles))
        addListed(path, /*folders=*/false, skipEmptyFiles);
    if (flags == kFilesAndFolders || (flags & kFolders))
        addListed(path, /*folders=*/true, /*skipEmpty=*/false);

    if (timed)
        Log("dir end (%.1fms)\n", msecsNow() - start);
}

DirectoryEntry* Directory::find(Path const& name) const
{
    FileMapKey const key(name, /*folder=*/false);
    std::lock_guard const held(*this);
    if (name.endsWith(kAnyExtension)) {
        auto const found = filesByStem_.lower_bound({key.stem.view(), {}});
        return found != filesByStem_.end() && found->first.first == key.stem.view() ? found->second : nullptr;
    }
    auto const found = entries_.find(key);
    return found != entries_.end() ? &found->second : nullptr;
}

bool Directory::addFile(DirectoryEntry const& entry)
{
    std::lock_guard const held(*this);
    DirectoryEntry& stored = insert({entry.name, entry.isFolder}, entry);
    stored = entry;
    stored.owner = this;
    return true;
}

bool Directory::addFile(DirectoryEntry const* entry)
{
    return entry && addFile(*entry);
}

bool Directory::removeFile(DirectoryEntry const* entry)
{
    std::lock_guard const held(*this);
    return entry && erase({entry->name, /*folder=*/false});
}

Directory& Directory::operator+=(Directory const& other)
{
    if (this == &other)
        return *this;
    std::lock_guard const held(*this);
    std::lock_guard const otherHeld(other);
    insertEntriesOf(other);
    return *this;
}

Directory& Directory::operator-=(Directory const& other)
{
    std::lock_guard const held(*this);
    if (this == &other) {
        clear();
        return *this;
    }
    std::lock_guard const otherHeld(other);
    for (auto const& [key, entry] : other.entries_)
        erase(key);
    return *this;
}

void Directory::enumerate(std::function<void(DirectoryEntry const&)> const& visit) const
{
    for (auto const& [key, entry] : entries_)
        visit(entry);
}

Path Directory::getfullname(DirectoryEntry const& entry) const
{
    return folder_ + entry.name;
}

void Directory::lock() const
{
    if (locking_ == eLocking::on)
        lock_.enter();
}

void Directory::unlock() const
{
    if (locking_ == eLocking::on)
        lock_.leave();
}

void Directory::addListed(Path const& path, bool folders, bool skipEmpty)
{
    std::vector<iFileManager::DirectoryItem> items;
    OS().files().getDirectoryContents(path, items, !folders, folders);
    for (auto const& item : items) {
        if (!skipEmpty || item.size != 0)
            insert({item.name, folders}, {folders, item.time, folders ? 0 : item.size, item.name});
    }
}

DirectoryEntry& Directory::insert(FileMapKey key, DirectoryEntry const& entry)
{
    // Files mostly arrive in order, and then each goes to the end without a search.
    auto& [storedKey, stored] = *entries_.try_emplace(entries_.end(), std::move(key), entry);
    stored.owner = this;
    if (!storedKey.isFolder)
        filesByStem_.try_emplace(filesByStem_.end(), {storedKey.stem.view(), storedKey.name.view()}, &stored);
    return stored;
}

void Directory::insertEntriesOf(Directory const& other)
{
    for (auto const& [key, entry] : other.entries_)
        insert(key, entry);
}

bool Directory::erase(FileMapKey const& key)
{
    if (!key.isFolder)
        filesByStem_.erase({key.stem.view(), key.name.view()});
    return entries_.erase(key) != 0;
}

void Directory::clear() noexcept
{
    filesByStem_.clear();
    entries_.clear();
}

Directory* operator+(Directory const& a, Directory const& b)
{
    auto sum = std::make_unique<Directory>(a);
    *sum += b;
    return sum.release();
}

Directory* operator-(Directory const& a, Directory const& b)
{
    auto difference = std::make_unique<Directory>(a);
    *difference -= b;
    return difference.release();
}
