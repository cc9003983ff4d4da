#pragma once

#include "ruv/misc/core/Ptr.h"
#include "ruv/misc/core/iObject.h"

#include <algorithm>
#include <cstddef>
#include <vector>

/// A vector that is shared, not copied: every copy sees every change. Only `copyFrom` copies elements.
///
/// Copies may be made and destroyed on any thread, but the elements have no lock.
template <class T>
class WispenVector : public iVirtual {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    WispenVector() = default;

    /// Empty, with room for `reserved` elements.
    explicit WispenVector(std::size_t reserved) { items_->reserve(reserved); }

    // There is no move, which would leave the source without a vector.
    WispenVector(WispenVector const&) = default;
    WispenVector& operator=(WispenVector const&) = default;

    virtual void push_back(T const& item) { items_->push_back(item); }

    /// Appends all the elements that `other` holds now, also when it shares this vector.
    WispenVector& operator+=(WispenVector const& other)
    {
        for (unsigned i = 0, count = other.size(); i < count; ++i)
            items_->push_back(other[i]);
        return *this;
    }

    void copyFrom(WispenVector const& other) { *items_ = *other.items_; }

    /// Exchanges the elements, for all copies of both.
    void swap(WispenVector& other) noexcept { items_->swap(*other.items_); }

    void clear() noexcept { items_->clear(); }

    /// Does nothing at or past the end.
    void remove(unsigned index)
    {
        if (index < size())
            items_->erase(begin() + index);
    }

    iterator erase(const_iterator position) { return items_->erase(position); }
    iterator erase(const_iterator first, const_iterator last) { return items_->erase(first, last); }

    bool contains(T const& item) const { return std::find(begin(), end(), item) != end(); }
    bool empty() const noexcept { return items_->empty(); }
    unsigned size() const noexcept { return static_cast<unsigned>(items_->size()); }

    // The element must exist.
    T& operator[](unsigned index) { return (*items_)[index]; }
    T const& operator[](unsigned index) const { return (*items_)[index]; }
    T& front() { return items_->front(); }
    T const& front() const { return items_->front(); }
    T& back() { return items_->back(); }
    T const& back() const { return items_->back(); }

    iterator begin() noexcept { return items_->begin(); }
    iterator end() noexcept { return items_->end(); }
    const_iterator begin() const noexcept { return items_->cbegin(); }
    const_iterator end() const noexcept { return items_->cend(); }

    std::vector<T>& stdVec() noexcept { return *items_; }
    std::vector<T> const& stdVec() const noexcept { return *items_; }

    bool operator==(WispenVector const& other) const { return *items_ == *other.items_; }

private:
    Qv::ExternalPtr<std::vector<T>> items_ = Qv::makeExternalPtr<std::vector<T>>();
};
