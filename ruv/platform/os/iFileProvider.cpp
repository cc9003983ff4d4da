/*
 * Lets a provider get by with few overrides: by default getFileAttributes() asks getInfo(), which
 * asks getFileSize(), which opens the file, so even a query for attributes costs an open.
 */
#include "ruv/platform/os/iFileProvider.h"

std::uint64_t iFileProvider::getFileSize(WispenString<wchar_t> const& name) const
{
    auto const file = openFile(name, iFile::readAccess, iFile::eOpenBehaviour::openExisting,
                               iFile::eShareMode::readWrite, iFile::kNoFlags);
    return file ? file->getSize() : 0;
}

std::uint32_t iFileProvider::getFileAttributes(WispenString<wchar_t> const& name) const
{
    return getInfo(name).attributes;
}

iFileManager::DirectoryItem iFileProvider::getInfo(WispenString<wchar_t> const& name) const
{
    // Doesn't tell whether the file exists: a name that can't be opened still gets fileAttribute,
    // with size 0.
    return {.name = name, .attributes = iFileManager::fileAttribute, .size = getFileSize(name)};
}

bool iFileProvider::deleteFile(WispenString<wchar_t> const&) const
{
    return false;
}

WispenString<wchar_t> iFileProvider::getID() const
{
    return {};
}

WispenString<wchar_t> iFileProvider::makeVirtualFileName(WispenString<wchar_t> const& name) const
{
    // An id of "zip" and the name "a.txt" give "Virtual:zip a.txt".
    return WispenString<wchar_t>(kVirtualPrefix) + getID() + L' ' + name;
}

bool iFileProvider::createDirectory(WispenString<wchar_t> const&) const
{
    return false;
}

void iFileProvider::getDirectoryContents(WispenString<wchar_t> const&, std::vector<iFileManager::DirectoryItem>&, bool,
                                         bool) const
{
}
