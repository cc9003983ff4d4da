#pragma once

#include "ruv/misc/persist/IdStamp.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace Qv::detail {

/// Values by stamp, several to a stamp if need be, in one block of slots: adding allocates only when the index grows,
/// and removing never does. A notifier's registrations are found through it.
///
/// Not thread-safe: the owner's lock guards it. An entry's address holds until the next `insert` or `erase`.
template <class Value>
class StampIndex {
public:
    struct Entry {
        IdStamp stamp{0, 0, 0};
        Value value{};
        bool isUsed = false;
    };

    StampIndex() = default;
    StampIndex(StampIndex const&) = delete;
    StampIndex& operator=(StampIndex const&) = delete;

    std::size_t size() const noexcept { return size_; }

    /// Throws `std::bad_alloc` when the index has to grow and can't, and then holds what it held.
    void insert(IdStamp const& stamp, Value const& value)
    {
        if ((size_ + 1) * 2 > capacity_)
            grow();
        place(Entry{stamp, value, true});
        ++size_;
    }

    /// The stamp's entry that comes first in the order `isBefore(a, b)` of values, or null.
    template <class IsBefore>
    Entry* first(IdStamp const& stamp, IsBefore isBefore) noexcept
    {
        Entry* found = nullptr;
        forEachOf(stamp, [&](Entry& entry) {
            if (!found || isBefore(entry.value, found->value))
                found = &entry;
            return true;
        });
        return found;
    }

    /// The stamp's entry whose value `matches`, or null.
    template <class Matches>
    Entry* find(IdStamp const& stamp, Matches matches) noexcept
    {
        Entry* found = nullptr;
        forEachOf(stamp, [&](Entry& entry) {
            if (matches(entry.value))
                found = &entry;
            return found == nullptr;
        });
        return found;
    }

    void erase(Entry* entry) noexcept
    {
        auto hole = static_cast<std::size_t>(entry - slots_.get());
        slots_[hole].isUsed = false;
        --size_;
        // Linear probing without tombstones: each entry after the hole that may live there moves back into it.
        for (std::size_t next = following(hole); slots_[next].isUsed; next = following(next)) {
            std::size_t const home = homeOf(slots_[next].stamp);
            bool const staysPut = hole < next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (!staysPut) {
                slots_[hole] = slots_[next];
                slots_[next].isUsed = false;
                hole = next;
            }
        }
    }

private:
    static_assert(std::is_trivially_copyable_v<Value>, "Entries move about as plain bytes");

    static constexpr std::size_t kFirstCapacity = 16;  // A power of two, as every capacity.

    static std::uint64_t keyOf(IdStamp const& stamp) noexcept
    {
        return std::uint64_t{stamp.timeBits()} << 32 | stamp.tickCount();
    }

    std::size_t homeOf(IdStamp const& stamp) const noexcept
    {
        // Stamps come in runs of ticks: a multiplicative hash spreads the runs over the whole block.
        constexpr std::uint64_t kSpread = 0x9E37'79B9'7F4A'7C15;
        return static_cast<std::size_t>((keyOf(stamp) * kSpread) >> 32) & (capacity_ - 1);
    }

    std::size_t following(std::size_t index) const noexcept { return (index + 1) & (capacity_ - 1); }

    template <class Visit>
    void forEachOf(IdStamp const& stamp, Visit visit) noexcept
    {
        if (capacity_ == 0)
            return;
        for (std::size_t index = homeOf(stamp); slots_[index].isUsed; index = following(index)) {
            if (slots_[index].stamp == stamp && !visit(slots_[index]))
                return;
        }
    }

    void place(Entry const& entry) noexcept
    {
        std::size_t index = homeOf(entry.stamp);
        while (slots_[index].isUsed)
            index = following(index);
        slots_[index] = entry;
    }

    void grow()
    {
        std::size_t const capacity = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
        std::unique_ptr<Entry[]> const old = std::exchange(slots_, std::make_unique<Entry[]>(capacity));
        std::size_t const oldCapacity = std::exchange(capacity_, capacity);
        for (std::size_t i = 0; i < oldCapacity; ++i) {
            if (old[i].isUsed)
                place(old[i]);
        }
    }

    std::unique_ptr<Entry[]> slots_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

}  // namespace Qv::detail
