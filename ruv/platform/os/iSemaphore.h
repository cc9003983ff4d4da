#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/Wait.h"

/// A count that any thread may take from and give back to.
class RUV_EXPORT iSemaphore : public virtual iObject {
public:
    /// Takes one from the count, waiting while that is 0.
    virtual eWaitResult wait(std::uint32_t timeoutMs) = 0;

    /// Adds one to the count. False, and no change, when that is at its maximum.
    virtual bool release() = 0;
};
