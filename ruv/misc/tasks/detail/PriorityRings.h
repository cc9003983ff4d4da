#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace QvCmdProcessors::detail {

/// Items in a ring for each priority: the smallest number is taken first, and equals in the order of insertion. Without
/// `prioritised` all share one ring, first in, first out. A ring keeps its room, so that a steady flow allocates
/// nothing. One thread at a time.
template <class Item>
class PriorityRings {
public:
    explicit PriorityRings(bool prioritised) : prioritised_(prioritised) {}

    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }

    /// Moves `item` in only once there is room for it: when that fails, `item` is as it was.
    void push(unsigned int priority, Item& item)
    {
        Ring& ring = ringFor(prioritised_ ? priority : 0);
        ring.push(item);
        ++size_;
    }

    /// The first item. Not for an empty one.
    [[nodiscard]] Item pop()
    {
        auto const ring =
            std::find_if(rings_.begin(), rings_.end(), [](Keyed const& one) { return !one.ring.empty(); });
        Item item = ring->ring.pop();
        --size_;
        if (ring->ring.empty() && rings_.size() > kKeptRings) {
            rings_.erase(ring);
            last_ = 0;
        }
        return item;
    }

    /// Releases the items in the order in which `pop` would give them.
    void clear() noexcept
    {
        while (!empty()) {
            [[maybe_unused]] Item const released = pop();
        }
    }

private:
    /// Empty rings beyond these many are let go.
    static constexpr std::size_t kKeptRings = 8;

    class Ring {
    public:
        [[nodiscard]] bool empty() const noexcept { return size_ == 0; }

        void push(Item& item)
        {
            if (size_ == capacity_)
                grow();
            new (slot(size_)) Item(std::move(item));
            ++size_;
        }

        Item pop() noexcept
        {
            Item* const first = slot(0);
            Item item(std::move(*first));
            first->~Item();
            head_ = (head_ + 1) & (capacity_ - 1);
            --size_;
            return item;
        }

        Ring() = default;
        Ring(Ring&& other) noexcept
            : storage_(std::move(other.storage_)), capacity_(std::exchange(other.capacity_, 0)),
              head_(std::exchange(other.head_, 0)), size_(std::exchange(other.size_, 0))
        {
        }
        Ring& operator=(Ring&& other) noexcept
        {
            std::swap(storage_, other.storage_);
            std::swap(capacity_, other.capacity_);
            std::swap(head_, other.head_);
            std::swap(size_, other.size_);
            return *this;
        }
        ~Ring()
        {
            while (!empty())
                pop();
        }

    private:
        struct alignas(Item) Room {
            std::byte bytes[sizeof(Item)];
        };

        static constexpr std::size_t kFirstCapacity = 16;

        Item* slot(std::size_t index) noexcept
        {
            return reinterpret_cast<Item*>(&storage_[(head_ + index) & (capacity_ - 1)]);
        }

        void grow()
        {
            std::size_t const capacity = capacity_ == 0 ? kFirstCapacity : 2 * capacity_;
            auto storage = std::make_unique_for_overwrite<Room[]>(capacity);
            for (std::size_t i = 0; i < size_; ++i) {
                Item* const old = slot(i);
                new (&storage[i]) Item(std::move(*old));
                old->~Item();
            }
            storage_ = std::move(storage);
            capacity_ = capacity;
            head_ = 0;
        }

        std::unique_ptr<Room[]> storage_;
        std::size_t capacity_ = 0;  // Always a power of two.
        std::size_t head_ = 0;
        std::size_t size_ = 0;
    };

    struct Keyed {
        unsigned int priority;
        Ring ring;
    };

    Ring& ringFor(unsigned int priority)
    {
        if (last_ < rings_.size() && rings_[last_].priority == priority)
            return rings_[last_].ring;
        auto found = std::lower_bound(rings_.begin(), rings_.end(), priority,
                                      [](Keyed const& one, unsigned int wanted) { return one.priority < wanted; });
        if (found == rings_.end() || found->priority != priority)
            found = rings_.insert(found, Keyed{priority, {}});
        last_ = static_cast<std::size_t>(found - rings_.begin());
        return found->ring;
    }

    std::vector<Keyed> rings_;  // By ascending priority.
    std::size_t last_ = 0;      // The ring of the latest push, most likely that of the next.
    std::size_t size_ = 0;
    bool const prioritised_;
};

}  // namespace QvCmdProcessors::detail
