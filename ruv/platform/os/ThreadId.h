#pragma once

#include "ruv/platform/base/Export.h"

#include <cstdint>

namespace Qv {

/// Names a thread of this process. Never 0 and never all ones, so that either can stand for "no thread".
using ThreadId = std::uint32_t;

namespace Platform::detail {

/// 0 until the thread first asks. Whoever starts a thread may choose its id beforehand, and store it here.
RUV_EXPORT extern constinit thread_local ThreadId thisThreadId;

RUV_EXPORT ThreadId newThreadId() noexcept;

}  // namespace Platform::detail

/// Works on every thread, also on those that the library didn't start.
inline ThreadId currentThreadId() noexcept
{
    ThreadId& id = Platform::detail::thisThreadId;
    if (id == 0) [[unlikely]]
        id = Platform::detail::newThreadId();
    return id;
}

}  // namespace Qv
