#pragma once

#include "ruv/misc/core/Exception.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iAllocator.h"

#include <atomic>
#include <cstddef>
#include <limits>

namespace support {

/// Stands in for `OS().allocator()` while it lives: counts the requests, and refuses those past an allowance.
///
/// Strings and `StdVector`s always come here. `new` does only when `kSeesGlobalNew`, for a sanitizer brings its own.
class FailingAllocator final : public iAllocator {
public:
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    static constexpr bool kSeesGlobalNew = false;
#elif defined(__clang__)
    static constexpr bool kSeesGlobalNew = !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer);
#else
    static constexpr bool kSeesGlobalNew = true;
#endif

    explicit FailingAllocator(std::size_t allowance = std::numeric_limits<std::size_t>::max()) : allowance_(allowance)
    {
    }

    std::size_t requests() const
    {
        return requests_;
    }
    std::size_t releases() const
    {
        return releases_;
    }

    void* allocate(std::size_t size) override
    {
        if (!grantsNext())
            Qv::Exception::throwBadAlloc();
        return Qv::Platform::nativeAllocator().allocate(size);
    }

    void* reallocate(void* block, std::size_t size) noexcept override
    {
        return grantsNext() ? Qv::Platform::nativeAllocator().reallocate(block, size) : nullptr;
    }

    void free(void* block) noexcept override
    {
        ++releases_;
        Qv::Platform::nativeAllocator().free(block);
    }

private:
    bool grantsNext()
    {
        return requests_++ < allowance_;
    }

    std::size_t const allowance_;
    std::atomic<std::size_t> requests_ = 0;
    std::atomic<std::size_t> releases_ = 0;
    ScopedService<iAllocator, Qv::Platform::nativeAllocator> const installed_{OS().allocator, *this};
};

}  // namespace support
