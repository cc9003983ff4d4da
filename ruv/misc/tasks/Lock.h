#pragma once

#include "ruv/misc/core/Fifo.h"
#include "ruv/misc/core/WispenString.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/ThreadAnnotations.h"
#include "ruv/platform/os/iCriticalSection.h"

#include <atomic>
#include <cstdint>

namespace Qv {

/// A named, recursive lock that can wait in a `Fifo` of spare locks, and can trace its use in the debug window.
/// Call `init` before anything else.
class RUV_EXPORT RUV_CAPABILITY("lock") Lock : public FifoElement {
public:
    explicit Lock(WispenString<char> name);

    /// Leaves the lock once if it `isHeld`.
    ~Lock() override;

    Lock(Lock const&) = delete;
    Lock& operator=(Lock const&) = delete;

    /// Makes this a free lock with a use count of 0.
    void init();

    /// Both give true.
    bool lock() RUV_ACQUIRE() { return enterCriticalSection(); }
    bool unlock() RUV_RELEASE() { return leaveCriticalSection(); }

    virtual bool enterCriticalSection() RUV_ACQUIRE();
    virtual bool leaveCriticalSection() RUV_RELEASE();

    WispenString<char> const& name() const noexcept { return name_; }

    /// Set by every `lock` and cleared by every `unlock`, even a nested one.
    bool isHeld() const noexcept { return held_; }

    void setTrace(bool on) noexcept { trace_ = on; }

    /// The owner's to count in. The lock only clears it, in `init`.
    std::atomic<std::int32_t> useCount = 0;

private:
    long traceHandle() const noexcept { return reinterpret_cast<long>(&section_); }

    WispenString<char> const name_;
    std::atomic<bool> held_ = false;
    std::atomic<bool> trace_ = false;
    Ptr<iCriticalSection> section_;
};

}  // namespace Qv
