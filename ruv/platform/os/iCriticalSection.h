#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/ScopedLock.h"

/// A shared lock that its holder may enter again. Hold it with a `ScopedLock`.
class RUV_EXPORT RUV_CAPABILITY("lock") iCriticalSection : public virtual iObject {
public:
    /// Blocks while another thread holds the lock. Each `enter` is undone by one `leave` on the same thread.
    virtual void enter() RUV_ACQUIRE() = 0;
    virtual void leave() RUV_RELEASE() = 0;
};
