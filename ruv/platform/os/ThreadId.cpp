/*
 * Numbers threads from one process-wide counter.
 */
#include "ruv/platform/os/ThreadId.h"

#include <atomic>
#include <limits>

namespace Qv::Platform::detail {

constinit thread_local ThreadId thisThreadId = 0;

ThreadId newThreadId() noexcept
{
    constexpr std::uint64_t kUsableIds = std::numeric_limits<ThreadId>::max() - 1;
    static constinit std::atomic<std::uint64_t> issued = 0;
    // The remainder keeps ids within 1 to 0xFFFFFFFE: count 0 gives 1, and count 0xFFFFFFFE gives
    // 1 again.
    return static_cast<ThreadId>(issued.fetch_add(1, std::memory_order_relaxed) % kUsableIds + 1);
}

}  // namespace Qv::Platform::detail
