#pragma once

#include "ruv/misc/core/StdAllocator.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

/// A lasting store of named texts, in sections. Get one from `iShell::getSettings`. Any thread may call.
///
/// Names, values and sections are never null, and may hold any byte but NUL. Case matters, "" is a section like any
/// other, and an empty value differs from none. What other processes change may be seen only after a restart, but no
/// process undoes another's settings.
class RUV_EXPORT iSettings : public virtual iObject {
public:
    enum class eType : std::int32_t { user = 0, global = 1 };

    enum class eResult : std::int32_t {
        ok = 0,        ///< The change is stored, and survives even if the process is killed.
        notSaved = 1,  ///< The store is damaged or can't be written. The change holds until the process ends.
    };

    struct NameValuePair {
        WispenString<char> name;
        WispenString<char> value;

        bool operator==(NameValuePair const&) const = default;
    };

    virtual eResult set(char const* name, char const* value, char const* section) = 0;

    [[nodiscard]] virtual WispenString<char> get(char const* name, char const* fallback, char const* section) = 0;

    /// Removing what isn't there is no failure.
    virtual eResult remove(char const* name, char const* section) = 0;

    /// Makes `pairs` the section's settings, in byte order of their names. False when there are none.
    virtual bool list(StdVector<NameValuePair>& pairs, char const* section) = 0;
};
