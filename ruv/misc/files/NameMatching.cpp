#include "ruv/misc/files/NameMatching.h"

#include "ruv/misc/files/FolderFunctions.h"

#include <algorithm>

namespace {

using Text = WispenString<wchar_t>;

constexpr wchar_t kAnyCharacter = L'?';

template <class Texts>
void appendMatchingNames(Text const& folder, Texts& names, Texts const& patterns)
{
    for (auto const& item : getDirectoryContents(folder, kAnyFileName, kListBareNames | kListRecursively)) {
        if (std::ranges::any_of(patterns, [&](Text const& pattern) { return matchString(item.name, pattern); }))
            names.push_back(item.name);
    }
}

}  // namespace

bool matchString(Text const& text, Text const& pattern, bool)
{
    auto const accepts = [](wchar_t wanted, wchar_t found) { return wanted == kAnyCharacter || wanted == found; };
    return std::ranges::equal(pattern.view(), text.view().substr(0, pattern.size()), accepts);
}

bool getDirListing(Text const& folder, std::vector<Text>& names, std::vector<Text> const& patterns, bool)
{
    appendMatchingNames(folder, names, patterns);
    return true;
}

bool getDirListing(Text const& folder, StdVector<Text>& names, StdVector<Text> const& patterns, bool)
{
    appendMatchingNames(folder, names, patterns);
    return true;
}
