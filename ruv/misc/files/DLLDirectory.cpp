#include "ruv/misc/files/DLLDirectory.h"

#include "ruv/misc/files/FolderFunctions.h"

DLLDirectory::DLLDirectory(WispenString<wchar_t> const& folder, WispenString<wchar_t> const& pattern, bool build)
    : folder_(folder), pattern_(pattern)
{
    if (build)
        buildList();
}

void DLLDirectory::init(WispenString<wchar_t> const& folder, WispenString<wchar_t> const& pattern)
{
    folder_ = folder;
    pattern_ = pattern;
    libraries_.clear();
    buildList();
}

void DLLDirectory::buildList()
{
    for (auto const& file : getDirectoryContents(folder_, pattern_, kListNoFolders))
        libraries_.emplace_back(file.name);
}
