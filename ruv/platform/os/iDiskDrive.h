#pragma once

#include "ruv/misc/core/WispenString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

#include <cstdint>

/// A mounted volume. Any thread may ask.
class RUV_EXPORT iDiskDrive : public virtual iObject {
public:
    enum class eType : int { fixed = 1, removable = 2, network = 3, optical = 4 };

    /// The bytes that this user can still write, measured now; 0 when the volume doesn't answer.
    [[nodiscard]] virtual std::int64_t getFreeSpace() const = 0;

    [[nodiscard]] virtual bool isMediaPresent() const = 0;

    /// The folder on which the volume is mounted, ending with the separator.
    [[nodiscard]] virtual WispenString<wchar_t> getRootName() const = 0;

    /// The same for all paths on one volume, and different for each volume.
    [[nodiscard]] virtual WispenString<char> getID() const = 0;
};
