#pragma once

#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/ScopedLock.h"
#include "ruv/platform/os/ThreadId.h"

#include <atomic>

#include <pthread.h>

/// A lock that its holder may enter again. Hold it with a `ScopedLock`. Allocates nothing, and must be free when it is
/// destroyed.
class RUV_EXPORT RUV_CAPABILITY("lock") CriticalSection {
public:
    static constexpr Qv::ThreadId kNoOwner = 0;

    constexpr CriticalSection() = default;

    /// The name is for a person with a debugger. It isn't copied: pass a literal.
    constexpr explicit CriticalSection(char const* name) : name_(name) {}

    ~CriticalSection();

    CriticalSection(CriticalSection const&) = delete;
    CriticalSection& operator=(CriticalSection const&) = delete;

    /// Blocks while another thread holds the lock. Each `enter` is undone by one `leave` on the same thread.
    void enter() noexcept RUV_ACQUIRE();
    void leave() noexcept RUV_RELEASE();

    /// The holder, or `kNoOwner`. Any thread may ask.
    Qv::ThreadId owner() const noexcept { return owner_.load(std::memory_order_relaxed); }

    char const* name() const noexcept { return name_; }

private:
    pthread_mutex_t mutex_ = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
    std::atomic<Qv::ThreadId> owner_ = kNoOwner;
    unsigned depth_ = 0;
    char const* name_ = "";
};
