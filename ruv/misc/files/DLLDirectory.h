#pragma once

#include "ruv/misc/files/DLL.h"
#include "ruv/platform/base/Export.h"

#include <vector>

/// A `DLL` for each file of a folder that matches a pattern of the file service. Listing them loads none.
///
///     DLLDirectory const plugIns(getPlugInDirectory(), L"*.so", true);
///
/// One thread at a time.
class RUV_EXPORT DLLDirectory {
public:
    /// Without `build`, the list stays empty until `buildList` or `init`.
    DLLDirectory(WispenString<wchar_t> const& folder, WispenString<wchar_t> const& pattern, bool build);

    /// Frees the libraries, and lists that folder in their place.
    void init(WispenString<wchar_t> const& folder, WispenString<wchar_t> const& pattern);

    /// Appends, so a second call lists each library again. A folder that can't be read adds nothing.
    void buildList();

    std::vector<DLL>& libraries() noexcept { return libraries_; }
    std::vector<DLL> const& libraries() const noexcept { return libraries_; }

private:
    std::vector<DLL> libraries_;
    WispenString<wchar_t> folder_;
    WispenString<wchar_t> pattern_;
};
