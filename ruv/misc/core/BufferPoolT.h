#pragma once

#include "ruv/misc/core/MemT.h"
#include "ruv/platform/base/CriticalSection.h"
#include "ruv/platform/base/Export.h"
#include "ruv/platform/base/NoDestructor.h"
#include "ruv/platform/os/iMemoryReclaimer.h"

#include <map>
#include <optional>

/// Keeps the large blocks of dead byte buffers for the next request of about their size. They are freed only when
/// `OS().reclaimer()` asks, and when the library is unloaded. Thread-safe.
class RUV_EXPORT BufferPoolT final : public iReclaimable {
public:
    /// Requests of this size or more look in the pool. Only blocks ABOVE this size enter it.
    static constexpr unsigned kLargeBlock = 1024 * 1024;

    /// By how much a cached block may exceed the request.
    static constexpr unsigned kMaxSlack = 16 * 1024 - 1;

    /// How long `limitUsage` lets a block wait.
    static constexpr double kMaxWaitMs = 1000;

    /// The one pool. Never destroyed.
    static BufferPoolT& pool();

    /// A cached block, or else a new one as from `MemT::alloc`. There is one candidate only: the oldest of the smallest
    /// blocks that are large enough.
    [[nodiscard]] Qv::Private::MemT obtain(unsigned size, unsigned alignment);

    /// Takes the block over, to cache or to free it.
    void release(Qv::Private::MemT block) noexcept;

    /// Frees every cached block.
    void purge() override;

    /// Frees the blocks that have waited too long.
    void limitUsage() override;

    /// Logs the number and the total size of the cached blocks.
    void reportUsage() override;

private:
    friend class NoDestructor<BufferPoolT>;
    class Registration;

    BufferPoolT() = default;

    std::optional<Qv::Private::MemT> takeCached(unsigned size, unsigned alignment);
    bool cache(Qv::Private::MemT block) noexcept;

    /// From now on, released blocks are freed at once.
    void close();

    static Registration const registration_;

    CriticalSection lock_{"buffer pool"};
    std::multimap<unsigned, Qv::Private::MemT> blocksBySize_;
    bool closed_ = false;
};
