#pragma once

#include "ruv/misc/config/UIString.h"
#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"

/// Something that the user can choose by name, such as an item of the help menu. The application supplies and runs it.
class RUV_EXPORT iNamedAction : public virtual iObject {
public:
    [[nodiscard]] virtual UIString getName() const = 0;
    virtual void execute() = 0;
};
