#include "ruv/misc/files/FolderFunctions.h"

#include "ruv/misc/core/NaturalOrder.h"
#include "ruv/misc/core/StringSplit.h"
#include "ruv/misc/files/PathFunctions.h"
#include "ruv/platform/os/OS.h"

#include <algorithm>
#include <functional>
#include <span>
#include <tuple>
#include <utility>

namespace {

using Path = WispenString<wchar_t>;
using Item = iFileManager::DirectoryItem;
using eCopyResult = iFileManager::eCopyResult;

constexpr std::size_t kUsualEntryCount = 50;

/// Unlike `tidyPath`, makes the root of an empty path.
Path withFinalSeparator(Path const& folder)
{
    return joinPaths(folder, {});
}

/// Appends the entries of one folder, whose path ends with the separator.
void listFolder(Path const& folder, Path const& pattern, std::vector<Item>& items, unsigned flags)
{
    std::size_t const held = items.size();
    OS().files().getDirectoryContents(folder + pattern, items, !(flags & kListNoFiles), !(flags & kListNoFolders));
    if (flags & kListBareNames)
        return;
    for (Item& item : std::span(items).subspan(held))
        item.name = folder + item.name;
}

std::vector<Item> listFolder(Path const& folder, Path const& pattern, unsigned flags)
{
    std::vector<Item> items;
    listFolder(folder, pattern, items, flags);
    return items;
}

/// A folder that a walk has reached, and the way by which it came.
class Descent {
public:
    explicit Descent(Path const& folder, Descent const* parent = nullptr)
        : path_(withFinalSeparator(folder)), realPath_(OS().files().getRealPath(path_)), parent_(parent)
    {
    }

    /// Ends with the separator.
    Path const& path() const { return path_; }

    /// Whether `folder` is this one or one on the way here, whatever names and links led to it.
    bool passesThrough(Descent const& folder) const
    {
        return (!realPath_.empty() && realPath_ == folder.realPath_) || (parent_ && parent_->passesThrough(folder));
    }

    /// Calls `visit(descent, name)` for each sub-folder that doesn't lead back to one on the way here.
    template <class Visitor>
    void forEachSubFolder(Visitor visit) const
    {
        for (Item const& item : listFolder(path_, kAnyFileName, kListNoFiles | kListBareNames)) {
            Descent const subFolder(path_ + item.name, this);
            if (!passesThrough(subFolder))
                visit(subFolder, item.name);
        }
    }

private:
    Path path_;
    Path realPath_;
    Descent const* parent_;
};

void listTree(Descent const& folder, Path const& pattern, std::vector<Item>& items, unsigned flags)
{
    listFolder(folder.path(), pattern, items, flags);
    folder.forEachSubFolder([&](Descent const& subFolder, Path const&) { listTree(subFolder, pattern, items, flags); });
}

template <class Names>
void listNames(Path const& folder, Path const& pattern, Names& names, unsigned flags)
{
    std::vector<Item> items;
    items.reserve(kUsualEntryCount);
    getDirectoryContents(folder, pattern, items, flags);
    for (Item& item : items)
        names.push_back(std::move(item.name));
}

std::uint64_t measureTree(Descent const& folder)
{
    std::uint64_t total = 0;
    for (Item const& file : listFolder(folder.path(), kAnyFileName, kListNoFolders | kListBareNames))
        total += file.size;
    folder.forEachSubFolder([&](Descent const& subFolder, Path const&) { total += measureTree(subFolder); });
    return total;
}

/// The separators that begin the path: one for the root, two for a server's name.
Path rootOf(Path const& path, wchar_t separator)
{
    if (separator == L'\\' && path.startsWith(L"\\\\"))
        return path.substr(0, 2);
    return path.substr(0, path[0] == separator ? 1 : 0);
}

/// Also true when it was there already, or someone else has just made it.
bool ensureFolder(Path const& folder)
{
    return OS().files().createDirectory(folder) || OS().files().fileExists(withFinalSeparator(folder));
}

void deleteTreeContents(Path const& folder)
{
    // As much as can go, goes: what stays shows in whether the folder itself could be deleted.
    for (Item const& file : listFolder(folder, kAnyFileName, kListNoFolders)) {
        if (!(file.attributes & iFileManager::linkAttribute))
            std::ignore = OS().files().setWritable(file.name, true);
        std::ignore = OS().files().deleteFile(file.name);
    }
    for (Item const& subFolder : listFolder(folder, kAnyFileName, kListNoFiles))
        deleteDirectory(subFolder.name);
}

class TreeCopy {
public:
    TreeCopy(Path pattern, bool keepExisting) : pattern_(std::move(pattern)), keepExisting_(keepExisting) {}

    eCopyResult run(Path const& source, Path const& target)
    {
        copyTree(Descent(source), Descent(target));
        return result_;
    }

private:
    void copyTree(Descent const& source, Descent const& target)
    {
        for (Item const& file : listFolder(source.path(), pattern_, kListNoFolders | kListBareNames)) {
            record(OS().files().copyFile(source.path() + file.name, target.path() + file.name, keepExisting_, {}));
            if (cancelled())
                return;
        }
        source.forEachSubFolder(
            [&](Descent const& subFolder, Path const& name) { copySubFolder(subFolder, target, name); });
    }

    void copySubFolder(Descent const& source, Descent const& targetParent, Path const& name)
    {
        if (cancelled() || targetParent.passesThrough(source))
            return;
        Path const target = targetParent.path() + name;
        if (ensureFolder(target))
            copyTree(source, Descent(target, &targetParent));
        else
            record(eCopyResult::cannotWrite);
    }

    void record(eCopyResult outcome)
    {
        if (result_ == eCopyResult::success || outcome == eCopyResult::cancelled)
            result_ = outcome;
    }

    bool cancelled() const { return result_ == eCopyResult::cancelled; }

    Path pattern_;
    bool keepExisting_;
    eCopyResult result_ = eCopyResult::success;
};

}  // namespace

void getDirectoryContentsInternal(Path const& folder, Path const& pattern, std::vector<Item>& items, unsigned flags)
{
    if (flags & kListRecursively)
        listTree(Descent(folder), Path(pattern), items, flags);  // A copy: `pattern` may lie in `items`, and move.
    else
        listFolder(withFinalSeparator(folder), pattern, items, flags);
}

void getDirectoryContents(Path const& folder, Path const& pattern, std::vector<Item>& items, unsigned flags)
{
    getDirectoryContentsInternal(folder, pattern, items, flags);
    if (flags & kListNoHidden)
        std::erase_if(items, [](Item const& item) { return item.attributes & iFileManager::hiddenAttribute; });
    if (flags & kListNewestFirst)
        std::ranges::stable_sort(items, std::greater(), &Item::time);
    else if (flags & kListByName)
        std::ranges::stable_sort(
            items, [](Item const& a, Item const& b) { return wstrxcmp(a.name.c_str(), b.name.c_str()) < 0; });
}

void getDirectoryContents(Path const& folder, Path const& pattern, std::vector<Path>& names, unsigned flags)
{
    listNames(folder, pattern, names, flags);
}

void getDirectoryContents(Path const& folder, Path const& pattern, StdVector<Path>& names, unsigned flags)
{
    listNames(folder, pattern, names, flags);
}

std::vector<Item> getDirectoryContents(Path const& folder, Path const& pattern, unsigned flags)
{
    std::vector<Item> items;
    getDirectoryContents(folder, pattern, items, flags);
    return items;
}

std::uint64_t getDirectorySize(Path const& folder)
{
    return measureTree(Descent(folder));
}

bool createDirectories(Path const& path)
{
    wchar_t const separator = OS().files().getSeparator();
    StdVector<Path> names;
    Qv::split(path, separator, names, Qv::kDropEmptyPieces);

    Path folder = rootOf(path, separator);
    for (Path const& name : names) {
        if (name.empty())  // The one piece of an empty path, or of the root.
            continue;
        folder.append(name).append(separator);
        if (!OS().files().fileExists(folder) && !ensureFolder(folder))
            return false;
    }
    return true;
}

bool deleteDirectory(Path const& folder)
{
    if (folder.empty())
        return false;
    Path const path = tidyPath(folder);
    if (!(OS().files().getFileAttributes(path) & iFileManager::linkAttribute))
        deleteTreeContents(path);
    return OS().files().deleteFile(path);
}

void deleteDirectoryContents(Path const& folder, Path const& pattern)
{
    if (folder.empty())
        return;
    for (Item const& file : listFolder(tidyPath(folder), pattern, kListNoFolders))
        std::ignore = OS().files().deleteFile(file.name);  // This gives no result; what stays is there to be seen.
}

eCopyResult copyDirectoryContentsTo(Path const& source, Path const& pattern, Path const& target, bool keepExisting)
{
    if (source.empty())
        return eCopyResult::cannotRead;
    if (target.empty())
        return eCopyResult::cannotWrite;
    return TreeCopy(pattern, keepExisting).run(source, target);
}

eCopyResult copyDirectoryContentsTo(Path const& source, Path const& target, bool keepExisting)
{
    return copyDirectoryContentsTo(source, kAnyFileName, target, keepExisting);
}
