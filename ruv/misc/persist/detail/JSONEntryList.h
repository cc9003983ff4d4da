#pragma once

#include "ruv/misc/core/WispenString.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>

namespace JSON::detail {

template <class T>
struct Entry {
    WispenString<char> name;
    T value;
};

/// A growing array of entries that can start out in storage lent by its owner. So a parsed element is one allocation
/// rather than up to five, and allocation is most of what parsing costs.
template <class T>
class EntryList {
public:
    EntryList() = default;
    EntryList(EntryList const&) = delete;
    EntryList& operator=(EntryList const&) = delete;
    ~EntryList() { release(); }

    /// Moves `entries` into this new list, which keeps them in `room` until it grows. Gives the end of what it took.
    std::byte* startIn(std::byte* room, std::span<Entry<T>> entries) noexcept
    {
        static_assert(alignof(Entry<T>) == alignof(void*), "Lists of all kinds lie end to end");
        entries_ = reinterpret_cast<Entry<T>*>(room);
        size_ = static_cast<unsigned>(entries.size());
        std::uninitialized_move(entries.begin(), entries.end(), entries_);
        return room + entries.size_bytes();
    }

    void push_back(Entry<T> entry)
    {
        if (size_ >= ownCapacity_)
            grow();
        std::construct_at(entries_ + size_++, std::move(entry));
    }

    /// Removes the last entry, which exists, and gives its value.
    T takeLast() noexcept
    {
        Entry<T>* const last = entries_ + --size_;
        T value = std::move(last->value);
        std::destroy_at(last);
        return value;
    }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    Entry<T> const* begin() const noexcept { return entries_; }
    Entry<T> const* end() const noexcept { return entries_ + size_; }
    Entry<T> const& operator[](std::size_t index) const noexcept { return entries_[index]; }

private:
    using Allocator = std::allocator<Entry<T>>;

    void grow()
    {
        unsigned const capacity = std::max(2 * size_, size_ + 1);
        Entry<T>* const larger = Allocator().allocate(capacity);
        std::uninitialized_move_n(entries_, size_, larger);
        release();
        entries_ = larger;
        ownCapacity_ = capacity;
    }

    void release() noexcept
    {
        std::destroy_n(entries_, size_);
        if (ownCapacity_ > 0)
            Allocator().deallocate(entries_, ownCapacity_);
    }

    Entry<T>* entries_ = nullptr;
    unsigned size_ = 0;
    unsigned ownCapacity_ = 0;  // 0 while the storage is lent.
};

}  // namespace JSON::detail
