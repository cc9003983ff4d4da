#pragma once

#include "ruv/misc/core/iObject.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/os/Wait.h"

/// A flag that threads wait for. It may be destroyed as soon as a wait on it returns, even if the `set` that ended the
/// wait has not returned yet.
class RUV_EXPORT iThreadEvent : public virtual iObject {
public:
    enum class eReset : std::int32_t {
        automatic = 0,  ///< Each `set` goes to one blocked waiter; when nobody waits, one is remembered.
        manual = 1,     ///< `set` releases every waiter, and the event stays set until `reset`.
    };

    enum class eState : std::int32_t {
        clear = 0,
        set = 1,
    };

    virtual void set() = 0;

    /// Waiters that were released already stay released.
    virtual void reset() = 0;

    virtual eWaitResult wait(std::uint32_t timeoutMs) = 0;
};
