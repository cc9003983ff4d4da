#pragma once

#include "ruv/misc/core/Exception.h"
#include "ruv/platform/os/OS.h"
#include "ruv/platform/os/iAllocator.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace support {

/// Stands in for `OS().allocator()` while it lives: keeps the bytes that it has handed out and not taken back, and
/// their peak, and refuses a request that would take them past a budget, so that a fault that wants far too much
/// memory fails at once instead of exhausting the machine.
///
/// Sees what `FailingAllocator` sees: strings and `StdVector`s always, `new` only without a sanitizer. Blocks freed
/// here that came from before count against it, so compare figures taken while it lives.
class MeasuringAllocator final : public iAllocator {
public:
    explicit MeasuringAllocator(std::int64_t budget) : budget_(budget) {}

    std::int64_t live() const { return live_; }
    std::int64_t peak() const { return peak_; }

    /// Starts a new peak from what is live now.
    void restartPeak() { peak_ = live_.load(); }

    void* allocate(std::size_t size) override
    {
        if (exceedsBudget(size))
            Qv::Exception::throwBadAlloc();
        return counted(Qv::Platform::nativeAllocator().allocate(size));
    }

    void* reallocate(void* block, std::size_t size) noexcept override
    {
        if (exceedsBudget(size))
            return nullptr;
        std::int64_t const before = sizeOf(block);
        void* const resized = Qv::Platform::nativeAllocator().reallocate(block, size);
        if (resized)
            live_ -= before;
        return counted(resized);
    }

    void free(void* block) noexcept override
    {
        live_ -= sizeOf(block);
        Qv::Platform::nativeAllocator().free(block);
    }

private:
    static std::int64_t sizeOf(void* block) noexcept
    {
        return block ? static_cast<std::int64_t>(malloc_usable_size(block)) : 0;
    }

    bool exceedsBudget(std::size_t size) const
    {
        return live_ + static_cast<std::int64_t>(std::min(size, static_cast<std::size_t>(budget_))) > budget_;
    }

    void* counted(void* block) noexcept
    {
        std::int64_t const now = live_ += sizeOf(block);
        for (std::int64_t seen = peak_; now > seen && !peak_.compare_exchange_weak(seen, now);) {
        }
        return block;
    }

    std::int64_t const budget_;
    std::atomic<std::int64_t> live_ = 0;
    std::atomic<std::int64_t> peak_ = 0;
    ScopedService<iAllocator, Qv::Platform::nativeAllocator> const installed_{OS().allocator, *this};
};

}  // namespace support
