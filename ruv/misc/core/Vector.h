#pragma once

#include <algorithm>
#include <vector>

/// A list of values, as the older interfaces pass it. Copies are independent. One thread at a time.
template <class T>
class Vector {
public:
    using value_type = T;

    long size() const noexcept { return static_cast<long>(items_.size()); }
    bool empty() const noexcept { return items_.empty(); }

    /// `index` is below `size()`.
    T& operator[](unsigned index) { return items_[index]; }
    T const& operator[](unsigned index) const { return items_[index]; }

    auto begin() noexcept { return items_.begin(); }
    auto end() noexcept { return items_.end(); }
    auto begin() const noexcept { return items_.begin(); }
    auto end() const noexcept { return items_.end(); }

    /// Whether an element equals `item`. `index` is the place of the first that does, or else the size.
    bool locate(T const& item, unsigned& index) const
    {
        index = static_cast<unsigned>(std::find(begin(), end(), item) - begin());
        return index < items_.size();
    }

    bool member(T const& item) const { return std::find(begin(), end(), item) != end(); }

    /// Appends, and gives the new size.
    long add(T const& item)
    {
        items_.push_back(item);
        return size();
    }

    /// False at or past the end.
    bool removeIdx(unsigned index)
    {
        if (index >= items_.size())
            return false;
        items_.erase(begin() + index);
        return true;
    }

    /// Removes the first equal element. False when there is none.
    bool removeItem(T const& item)
    {
        unsigned index = 0;
        return locate(item, index) && removeIdx(index);
    }

    void clear() noexcept { items_.clear(); }

private:
    std::vector<T> items_;
};
