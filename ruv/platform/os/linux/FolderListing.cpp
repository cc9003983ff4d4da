/*
 * Reads one folder and keeps the entries that fit a wildcard pattern and the wanted kinds.
 * `listFolder` first discards what the folder entry itself rules out, then what the pattern rules
 * out, and only then has `describe` fetch a status. `attributesOf` uses the same `describe`, so a
 * single path and a listing agree.
 */
#include "ruv/platform/os/linux/FolderListing.h"

#include "ruv/platform/os/NativePath.h"
#include "ruv/platform/os/linux/FileStatus.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include <dirent.h>

namespace Qv::Platform {
namespace {

using DirectoryItem = iFileManager::DirectoryItem;

struct FolderCloser {
    void operator()(DIR* folder) const { ::closedir(folder); }
};

/// Only the latest '*' is ever given more characters, so no pattern takes longer than its length times the name's.
bool matchesWildcards(std::wstring_view name, std::wstring_view pattern)
{
    std::size_t inName = 0;
    std::size_t inPattern = 0;
    std::size_t afterStar = pattern.npos;
    std::size_t starEnd = 0;
    while (inName < name.size()) {
        // Tested before the literal comparison, so a star in the pattern stays a wildcard even
        // where the name holds a '*' too.
        if (inPattern < pattern.size() && pattern[inPattern] == L'*') {
            afterStar = ++inPattern;
            starEnd = inName;
        } else if (inPattern < pattern.size() && (pattern[inPattern] == L'?' || pattern[inPattern] == name[inName])) {
            ++inPattern;
            ++inName;
        } else if (afterStar != pattern.npos) {
            // With "a*bc" and "abbc", the star first takes nothing and 'c' fails against the
            // second 'b'; the star then takes one 'b' and the rest fits.
            inPattern = afterStar;
            inName = ++starEnd;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars may remain: "ab" fits "ab**" but not "ab?".
    return pattern.find_first_not_of(L'*', inPattern) == pattern.npos;
}

bool matchesPattern(std::wstring_view name, std::wstring_view pattern)
{
    constexpr std::wstring_view kAnyExtension = L".*";
    // A name without a dot also fits a pattern that ends in ".*": "README" is compared with "*"
    // for "*.*". "a.txt" keeps the full pattern.
    if (pattern.ends_with(kAnyExtension) && name.find(L'.') == name.npos)
        pattern.remove_suffix(kAnyExtension.size());
    return matchesWildcards(name, pattern);
}

bool isSelfOrParent(std::string_view name)
{
    return name == "." || name == "..";
}

bool isHidden(std::string_view path)
{
    // Without a slash, `rfind` gives `npos`, which wraps to 0 here, so the whole path is the name.
    std::string_view const name = path.substr(path.rfind('/') + 1);
    return name.starts_with('.') && !isSelfOrParent(name);
}

/// All but the name.
std::optional<DirectoryItem> describe(std::string const& path, int folder)
{
    auto const entry = FileStatus::ofEntry(path, folder);
    if (!entry)
        return std::nullopt;
    // For a link, type, size and times come from `ofPath`; if that gives nothing, the link's own
    // status is used and the entry is still described.
    FileStatus const status = entry->isLink() ? FileStatus::ofPath(path, folder).value_or(*entry) : *entry;

    DirectoryItem item;
    item.attributes = status.isFolder() ? iFileManager::folderAttribute : iFileManager::fileAttribute;
    if (isHidden(path))
        item.attributes |= iFileManager::hiddenAttribute;
    if (entry->isLink())
        item.attributes |= iFileManager::linkAttribute;
    item.size = status.size();
    item.time = status.time(iFile::eTimeType::modified);
    item.creationTime = status.time(iFile::eTimeType::created);
    return item;
}

/// Whether the entry alone shows that it isn't wanted, which saves asking for its status.
bool isOfUnwantedType(dirent const& entry, bool wantFiles, bool wantFolders)
{
    // Links and entries of unknown type pass, as their kind is settled only by `describe`.
    return (entry.d_type == DT_REG && !wantFiles) || (entry.d_type == DT_DIR && !wantFolders);
}

}  // namespace

void listFolder(WispenString<wchar_t> const& folderAndPattern, std::vector<DirectoryItem>& items, bool wantFiles,
                bool wantFolders)
{
    unsigned const patternStart = folderAndPattern.rfind(L'/') + 1;
    WispenString<wchar_t> const pattern = folderAndPattern.substr(patternStart);
    std::string const path = patternStart == 0 ? "." : toNativePath(folderAndPattern.substr(0, patternStart));
    std::unique_ptr<DIR, FolderCloser> const folder(::opendir(path.c_str()));
    if (!folder)
        return;

    // Kept as a count because `push_back` may invalidate iterators; the sort then leaves the
    // caller's earlier items in place.
    auto const earlierItems = std::ssize(items);
    while (dirent const* const entry = ::readdir(folder.get())) {
        if (isSelfOrParent(entry->d_name) || isOfUnwantedType(*entry, wantFiles, wantFolders))
            continue;
        WispenString<wchar_t> name = fromNativePath(entry->d_name);
        if (!matchesPattern(name.view(), pattern.view()))
            continue;
        auto item = describe(entry->d_name, ::dirfd(folder.get()));
        if (item && (item->attributes & iFileManager::folderAttribute ? wantFolders : wantFiles)) {
            item->name = std::move(name);
            items.push_back(std::move(*item));
        }
    }
    std::sort(items.begin() + earlierItems, items.end(), [](auto const& a, auto const& b) { return a.name < b.name; });
}

std::uint32_t attributesOf(std::string const& path)
{
    auto const item = describe(path, AT_FDCWD);
    return item ? item->attributes : 0;
}

}  // namespace Qv::Platform
